# cmake -DROOT=<tree> -P CheckNamesInSentences.cmake
# Keeps names from records out of the client's sentences except through
# outsidetext::Name, which isolates a name (so that its direction marks
# reorder only itself) and escapes it where the sentence is rich text. It
# fails on a statement in product/ or library/ that translates text and fills
# it with QString::arg where more names, subjects or descriptions are named
# after the first .arg( than outsidetext::Name calls stand there (or
# outsidetext::IsolatedRow, in a row of a list, which is plain text). A name kept
# in a variable first is caught by its variable's name.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/SourceText.cmake)
if(NOT ROOT)
    message(FATAL_ERROR "CheckNamesInSentences: ROOT is not set")
endif()

# What names a record's outside text: accessors and variables.
set(name_word "(name|Name|subject|Subject|description|Description)")
# Names that are the user's own or the machine's, not a record's.
set(own_word "([Ff]ile|[Pp]ath|[Ss]erver|[Cc]lass|[Cc]ontext|[Hh]ost)")

file(GLOB_RECURSE files "${ROOT}/product/*.cpp" "${ROOT}/library/*.cpp")
set(violations "")
foreach(file IN LISTS files)
    file(READ "${file}" text)
    file(RELATIVE_PATH name "${ROOT}" "${file}")
    # Escapes, literals and comments say nothing here; brackets and
    # semicolons inside them would confuse CMake's lists.
    neutralise_source_text(text)
    string(REGEX REPLACE "\"[^\"\n]*\"" "\"\"" text "${text}")
    string(REGEX REPLACE "'[^'\n]*'" "' '" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    # One element per statement.
    set(line 1)
    foreach(statement IN LISTS text)
        set(start ${line})
        string(REGEX MATCHALL "\n" breaks "${statement}")
        list(LENGTH breaks count)
        math(EXPR line "${line} + ${count}")
        if(NOT statement MATCHES "(^|[^A-Za-z0-9_])(tr|translate)[ \t\n]*\\(")
            continue()
        endif()
        string(FIND "${statement}" ".arg(" at)
        if(at LESS 0)
            continue()
        endif()
        string(SUBSTRING "${statement}" ${at} -1 filled)
        string(REGEX MATCHALL "outsidetext::(Name|IsolatedNames|IsolatedRow)\\(" helped "${filled}")
        list(LENGTH helped helpedCount)
        string(REPLACE "outsidetext::Name(" "@(" filled "${filled}")
        string(REPLACE "outsidetext::IsolatedNames(" "@(" filled "${filled}")
        # A row of a list is plain text: the name is isolated and bounded there.
        string(REPLACE "outsidetext::IsolatedRow(" "@(" filled "${filled}")
        # What a translation call is given is a key of the client's own.
        string(REGEX REPLACE "(^|[^A-Za-z0-9_])(tr|translate)[ \t\n]*\\([^()]*\\)" "\\1@" filled "${filled}")
        string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${filled}")
        set(named 0)
        foreach(word IN LISTS words)
            if(word MATCHES "${name_word}" AND NOT word MATCHES "${own_word}")
                math(EXPR named "${named} + 1")
            endif()
        endforeach()
        if(named GREATER helpedCount)
            # The line of the statement's last translation call.
            string(REGEX REPLACE "^(.*[^A-Za-z0-9_])(tr|translate)[ \t\n]*\\(.*$" "\\1" lead "${statement}")
            string(REGEX MATCHALL "\n" leadBreaks "${lead}")
            list(LENGTH leadBreaks leadCount)
            math(EXPR number "${start} + ${leadCount}")
            list(APPEND violations "${name}:${number}: a record's name joins translated text outside outsidetext::Name")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " report)
    message(FATAL_ERROR "Names in sentences that are not isolated and escaped:\n  ${report}")
endif()
message(STATUS "Every name in a translated sentence goes through outsidetext::Name")
