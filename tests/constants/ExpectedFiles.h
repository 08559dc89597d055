// The constants of the twenty-two source files of copies, file by file in load order
// and, inside a file, in definition order: the sync-issue message-class prefix, the
// property names by position (1 to 188), the message classes, the repository types,
// the pipe markers, then the file's own constants.
#pragma once

#include <vector>

struct OwnConstant {
    const wchar_t* text;
    bool isBstr;  // else a wide string
};

struct ExpectedFile {
    bool prefix;
    std::vector<int> propertyPositions;
    std::vector<const wchar_t*> messageClasses;
    std::vector<const wchar_t*> repositoryTypes;
    bool pipeMarkers;
    std::vector<OwnConstant> own;
};

static const wchar_t SyncIssuePrefixText[] = L"IPM.Note.TAVO.SyncIssue.";
// In definition order.
static const wchar_t* const PipeMarkerTexts[] = {L"FAILURE.", L"PipeStart", L"PipeEnd"};

static const ExpectedFile ExpectedFiles[] = {
    // clang-format off
    {true, {1, 9, 11, 25, 80, 83, 90, 91, 104, 105, 106, 129, 135, 183}, {L"IPM.Post.TAVO.Doc", L"IPM.Post.TAVO.CL", L"IPM.Document", L"IPM.InfoPathForm"}, {L"SharePoint", L"HPRM"}, true,
     {{L"_INVALID_SEARCH_QUERY_", false}}},  // 1
    {false, {9, 25, 34, 35, 37, 40, 41, 47, 53, 54, 62, 83, 85, 106, 123, 125, 142, 143, 149, 150, 156, 159}, {}, {L"SharePoint", L"HPRM"}, true,
     {{L"EmptyMask", false}, {L"FullMask", false}, {L"ViewListItems", false}, {L"AddListItems", false},
      {L"EditListItems", false}, {L"DeleteListItems", false}, {L"ApproveItems", false}, {L"OpenItems", false},
      {L"ViewVersions", false}, {L"DeleteVersions", false}, {L"CancelCheckout", false},
      {L"ManagePersonalViews", false}, {L"ManageLists", false}, {L"ViewFormPages", false}}},  // 2
    {false, {}, {}, {}, true, {{L"", false}, {L"", false}, {L"", false}}},  // 3
    {false, {58}, {}, {}, false, {{L"http://schemas.microsoft.com/sharepoint/soap/", false}}},  // 4
    {false, {8, 9, 15, 106, 149}, {}, {}, false, {}},  // 5
    {false, {9, 25, 29, 123}, {}, {L"SharePoint", L"WorkSite", L"Trim", L"FileShare", L"HighQ", L"Meridio", L"HPRM", L"OpenText", L"MFiles", L"NetDocuments", L"eDOCS", L"Box"}, true, {}},  // 6
    {false, {108}, {}, {}, false, {}},  // 7
    {false, {20, 180}, {}, {}, false, {}},  // 8
    {false, {73}, {}, {}, false, {}},  // 9
    {false, {62, 109, 114}, {}, {}, false, {}},  // 10
    {false, {6}, {}, {}, false, {}},  // 11
    {false, {9, 11, 25, 132, 134}, {L"IPM.Post.TAVO.Doc", L"IPM.Note.TAVO"}, {L"SharePoint", L"HPRM"}, true, {}},  // 12
    {true, {25, 77, 96, 136, 149, 169}, {L"IPM.Post.TAVO.Doc", L"IPM.Document"}, {L"TAVO", L"SharePoint", L"HPRM"}, true, {}},  // 13
    {false, {25, 73, 106, 151, 152, 153, 164}, {}, {L"SharePoint", L"HPRM"}, true, {}},  // 14
    {false, {80}, {L"IPM.Post.TAVO.Doc", L"IPM.Document"}, {}, false, {{L"", false}}},  // 15
    {false, {}, {}, {}, false, {{L"!!!HttpError!!!", true}}},  // 16
    {false, {58}, {}, {}, false, {}},  // 17
    {false, {33, 90}, {}, {}, false, {{L"_TAVOHidden", false}}},  // 18
    {false, {25}, {}, {L"SharePoint", L"HPRM"}, true, {}},  // 19
    {false, {}, {}, {}, true, {}},  // 20
    {false, {1, 2, 3, 4, 5, 6}, {}, {}, false, {}},  // 21
    {false, {9, 11, 19, 25}, {}, {L"SharePoint", L"HPRM"}, true, {{L"\\/:*?\"<>|&#", false}}},  // 22
};
// clang-format on
