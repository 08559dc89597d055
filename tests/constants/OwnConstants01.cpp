#include "../../productcommon/constants/TextCopies01.cpp"

#include "Vocabulary.h"

std::vector<OwnText> OwnTextsOfFile01()
{
    return {
        {1, InvalidSearchQuery, false},
    };
}
