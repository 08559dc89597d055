#include "../../productcommon/constants/TextCopies22.cpp"

#include "Vocabulary.h"

std::vector<OwnText> OwnTextsOfFile22()
{
    return {
        {22, FileNameCharacters, false},
    };
}
