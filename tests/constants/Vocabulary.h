// Access to the constants of the vocabulary source file and of the source files with
// constants of their own, each compiled into the test in a file of its own.
#pragma once

#include <comdef.h>

#include <vector>

#include "CStdStr.h"

struct Vocabulary {
    std::vector<const _bstr_t*> propertyNames;      // declaration order
    std::vector<const _bstr_t*> itemPropertyNames;  // the array, by index
    std::vector<const _bstr_t*> messageClasses;
    std::vector<const _bstr_t*> repositoryTypes;
    std::vector<const _bstr_t*> fieldTypeIds;
    const CStdStr<wchar_t>* syncIssueMessageClassPrefix;
    const _bstr_t* machineKey;
    const CStdStr<wchar_t>* companyValueName;
    const CStdStr<wchar_t>* productNameValueName;
};
Vocabulary GetVocabulary();

struct PermissionMask {
    std::wstring name;
    unsigned long long mask;
};
std::vector<PermissionMask> GetSharePointPermissionMasks();

// The own text constants of the source files that have some, with their file numbers.
struct OwnText {
    int file;
    std::wstring text;
    bool isBstr;
};
std::vector<OwnText> GetOwnTexts();
