#include "../../productcommon/constants/TextCopies04.cpp"

#include "Vocabulary.h"

std::vector<OwnText> OwnTextsOfFile04()
{
    return {
        {4, SharePointSoapNamespace, false},
    };
}
