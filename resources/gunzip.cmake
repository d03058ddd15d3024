# cmake -DGZIP=<gzip> -DINPUT=<file.gz> -DOUTPUT=<file> -P gunzip.cmake
# Unpacks one gzip file; cmake -E cannot read a bare .gz.
execute_process(COMMAND ${GZIP} -dc ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "Cannot unpack ${INPUT}: ${result}")
endif()
