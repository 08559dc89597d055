#include "../../productcommon/constants/TextCopies16.cpp"

#include "Vocabulary.h"

std::vector<OwnText> OwnTextsOfFile16()
{
    return {
        {16, std::wstring(static_cast<const wchar_t*>(HttpErrorMarker), HttpErrorMarker.length()), true},
    };
}
