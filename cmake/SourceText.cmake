# Shared by the source checks run with cmake -P: a source file's text made
# fit to be cut into CMake lists. What a backslash escapes does not matter to
# the checks, and a backslash or a bracket would act on the lists' separators.
function(neutralise_source_text var)
    set(text "${${var}}")
    string(REPLACE "\\\\" "__" text "${text}")
    string(REPLACE "\\\"" "__" text "${text}")
    string(REPLACE "\\'" "__" text "${text}")
    string(REPLACE "\\" "_" text "${text}")
    string(REPLACE "[" "<lb>" text "${text}")
    string(REPLACE "]" "<rb>" text "${text}")
    set(${var} "${text}" PARENT_SCOPE)
endfunction()
