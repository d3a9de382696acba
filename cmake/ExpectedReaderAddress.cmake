# The only reader address the station accepts, fixed at build time.
set(EXPECTED_READER_ADDRESS "00" CACHE STRING
    "Reader address the station accepts: two upper-case hexadecimal digits")

if(NOT EXPECTED_READER_ADDRESS MATCHES "^[0-9A-F][0-9A-F]$")
    message(FATAL_ERROR
        "EXPECTED_READER_ADDRESS is '${EXPECTED_READER_ADDRESS}', but it must be exactly two "
        "upper-case hexadecimal digits (00 to FF), for example -DEXPECTED_READER_ADDRESS=0A.")
endif()
