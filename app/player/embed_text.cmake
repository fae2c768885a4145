# Writes the text file IN into OUT as `extern const char SYMBOL[]` in namespace player.
file(READ ${IN} text)
string(FIND "${text}" ")qs\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${IN} must not contain )qs\"")
endif()
file(WRITE ${OUT}.tmp "// Generated from ${IN}; edit that file.\nnamespace player {\nextern const char ${SYMBOL}[];\nconst char ${SYMBOL}[] = R\"qs(${text})qs\";\n}\n")
file(RENAME ${OUT}.tmp ${OUT})
