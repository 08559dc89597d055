#include "../../productcommon/constants/TextCopies18.cpp"

#include "Vocabulary.h"

std::vector<OwnText> OwnTextsOfFile18()
{
    return {
        {18, TAVOHidden, false},
    };
}
