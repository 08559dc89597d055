// Brand placeholders ("!!IDS_BRAND...!!") in loaded texts, replaced by the product
// names of the string tables.
#pragma once

#include <map>
#include <string>

#include "CStdStr.h"

// Placeholder -> brand text, filled once per process by BuildBrandTable.
extern std::map<std::wstring, std::wstring> BrandTable;

// Fills BrandTable on the first call in the process; later calls, and nested calls
// made by the fill itself through the string hook, return at once.
void BuildBrandTable();

// Replaces the brand placeholders in text in place (the string hook); a text without
// "!!IDS_BRAND" is left alone and builds nothing.
CStdStr<wchar_t>& ReplaceBrandPlaceholders(CStdStr<wchar_t>& text);
