#include "BrandTable.h"

#include <windows.h>

#include <atomic>

#include "CriticalSection.h"
#include "KVSetting.h"
#include "StringIds.h"

std::map<std::wstring, std::wstring> BrandTable;

namespace {

// Set before the fill starts and never cleared.
bool g_brandTableStarted = false;
// The fill runs under this lock; other threads wait for it to end, while the filling
// thread's own nested loads (brand texts that hold placeholders) pass through and
// see the rows stored so far.
CriticalSection g_brandTableLock;
std::atomic<DWORD> g_fillingThread{0};
std::atomic<bool> g_brandTableDone{false};

// The rows in the order of the fill; the custom-store row takes the setting, whose
// default is the really short product name.
const UINT CustomStoreRow = 0;
const struct {
    const wchar_t* placeholder;
    UINT id;
} BrandRows[] = {
    {L"!!IDS_BRAND_PRODUCTNAME_LONG!!", IDS_BRAND_PRODUCTNAME_LONG},
    {L"!!IDS_BRAND_PRODUCTNAME_STORENAME!!", IDS_BRAND_PRODUCTNAME_STORENAME},
    {L"!!IDS_BRAND_PRODUCTNAME_REALLY_SHORT!!", IDS_BRAND_PRODUCTNAME_REALLY_SHORT},
    {L"!!IDS_BRAND_PRODUCTNAME_OR_CUSTOM_STORE!!", CustomStoreRow},
    {L"!!IDS_BRAND_VELTRA_PRODUCTNAME_LONG!!", IDS_BRAND_VELTRA_PRODUCTNAME_LONG},
    {L"!!IDS_BRAND_VELTRA_PRODUCTNAME_SHORT!!", IDS_BRAND_VELTRA_PRODUCTNAME_SHORT},
    {L"!!IDS_BRAND_VELTRA_LITE_PRODUCTNAME_LONG!!", IDS_BRAND_VELTRA_LITE_PRODUCTNAME_LONG},
    {L"!!IDS_BRAND_VELTRA_LITE_PRODUCTNAME_SHORT!!", IDS_BRAND_VELTRA_LITE_PRODUCTNAME_SHORT},
    {L"!!IDS_BRAND_DRIVE_PRODUCTNAME!!", IDS_BRAND_DRIVE_PRODUCTNAME},
    {L"!!IDS_BRAND_PRODUCTNAME_APPDIR_REALLY_SHORT!!", IDS_BRAND_PRODUCTNAME_APPDIR_REALLY_SHORT},
};

// Each brand text is loaded (through the string hook) before its row is stored, so a
// nested replacement sees only the rows before it.
void FillBrandTable()
{
    for (const auto& row : BrandRows) {
        CStdStr<wchar_t> text;
        if (row.id == CustomStoreRow) {
            CStdStr<wchar_t> defaultStore;
            defaultStore.Load(IDS_BRAND_PRODUCTNAME_REALLY_SHORT);
            text = KVSetting::GetInstance()->GetUserString(L"OverrideMessageStoreName", defaultStore);
        } else {
            text.Load(row.id);
        }
        BrandTable[row.placeholder] = std::move(text);
    }
}

}  // namespace

void BuildBrandTable()
{
    if (g_brandTableDone.load(std::memory_order_acquire))
        return;
    if (g_fillingThread.load(std::memory_order_relaxed) == GetCurrentThreadId())
        return;

    CriticalSectionLock lock(g_brandTableLock);
    if (g_brandTableStarted)
        return;
    g_brandTableStarted = true;
    g_fillingThread.store(GetCurrentThreadId(), std::memory_order_relaxed);

    // A failed fill keeps the rows stored so far and is not tried again.
    struct FillEnd {
        ~FillEnd()
        {
            g_fillingThread.store(0, std::memory_order_relaxed);
            g_brandTableDone.store(true, std::memory_order_release);
        }
    } fillEnd;
    FillBrandTable();
}

CStdStr<wchar_t>& ReplaceBrandPlaceholders(CStdStr<wchar_t>& text)
{
    // Over the whole stored text, also past a NUL.
    if (text.find(L"!!IDS_BRAND") == std::wstring::npos)
        return text;

    BuildBrandTable();
    for (const auto& row : BrandTable) {
        const std::wstring placeholder(row.first.c_str());
        if (placeholder.empty())
            continue;
        text.Replace(placeholder.c_str(), row.second.c_str());
    }
    return text;
}
