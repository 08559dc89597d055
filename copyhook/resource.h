// Resource ids of TAVOWinHook.dll.
#pragma once

#define IDS_PROJNAME 100
#define IDR_TAVOWINHOOK 101
#define IDR_KVCOPYHOOKHANDLER 106
