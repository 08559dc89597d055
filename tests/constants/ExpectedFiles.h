// The BSTR-holding constants of the twenty-two source files of copies, file by file in
// load order: property names by position (1 to 188), message classes, repository
// types, then the file's own BSTR constants.
#pragma once

#include <vector>

struct ExpectedFile {
    std::vector<int> propertyPositions;
    std::vector<const wchar_t*> messageClasses;
    std::vector<const wchar_t*> repositoryTypes;
    std::vector<const wchar_t*> ownBstrs;
};

static const ExpectedFile ExpectedFiles[] = {
    {{1, 9, 11, 25, 80, 83, 90, 91, 104, 105, 106, 129, 135, 183}, {L"IPM.Post.TAVO.Doc", L"IPM.Post.TAVO.CL", L"IPM.Document", L"IPM.InfoPathForm"}, {L"SharePoint", L"HPRM"}, {}},  // 1
    {{9, 25, 34, 35, 37, 40, 41, 47, 53, 54, 62, 83, 85, 106, 123, 125, 142, 143, 149, 150, 156, 159}, {}, {L"SharePoint", L"HPRM"}, {}},  // 2
    {{}, {}, {}, {}},  // 3
    {{58}, {}, {}, {}},  // 4
    {{8, 9, 15, 106, 149}, {}, {}, {}},  // 5
    {{9, 25, 29, 123}, {}, {L"SharePoint", L"WorkSite", L"Trim", L"FileShare", L"HighQ", L"Meridio", L"HPRM", L"OpenText", L"MFiles", L"NetDocuments", L"eDOCS", L"Box"}, {}},  // 6
    {{108}, {}, {}, {}},  // 7
    {{20, 180}, {}, {}, {}},  // 8
    {{73}, {}, {}, {}},  // 9
    {{62, 109, 114}, {}, {}, {}},  // 10
    {{6}, {}, {}, {}},  // 11
    {{9, 11, 25, 132, 134}, {L"IPM.Post.TAVO.Doc", L"IPM.Note.TAVO"}, {L"SharePoint", L"HPRM"}, {}},  // 12
    {{25, 77, 96, 136, 149, 169}, {L"IPM.Post.TAVO.Doc", L"IPM.Document"}, {L"TAVO", L"SharePoint", L"HPRM"}, {}},  // 13
    {{25, 73, 106, 151, 152, 153, 164}, {}, {L"SharePoint", L"HPRM"}, {}},  // 14
    {{80}, {L"IPM.Post.TAVO.Doc", L"IPM.Document"}, {}, {}},  // 15
    {{}, {}, {}, {L"!!!HttpError!!!"}},  // 16
    {{58}, {}, {}, {}},  // 17
    {{33, 90}, {}, {}, {}},  // 18
    {{25}, {}, {L"SharePoint", L"HPRM"}, {}},  // 19
    {{}, {}, {}, {}},  // 20
    {{1, 2, 3, 4, 5, 6}, {}, {}, {}},  // 21
    {{9, 11, 19, 25}, {}, {L"SharePoint", L"HPRM"}, {}},  // 22
};
