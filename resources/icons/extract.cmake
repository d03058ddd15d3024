# Unpacks the drawings and the licence of the icon set's npm tarball, and
# nothing else of its 33 MB: cmake -DARCHIVE=<tgz> -DDESTINATION=<folder> -P extract.cmake
file(REMOVE_RECURSE ${DESTINATION})
file(ARCHIVE_EXTRACT INPUT ${ARCHIVE} DESTINATION ${DESTINATION}
     PATTERNS "package/*/svg/production/*.svg" "package/LICENSE")
