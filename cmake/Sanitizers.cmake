# tavik_sanitizers: AddressSanitizer and UndefinedBehaviorSanitizer when
# TAVIK_SANITIZE is on, nothing otherwise. Every target of ours links it.
option(TAVIK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(tavik_sanitizers INTERFACE)
if(TAVIK_SANITIZE)
    target_compile_options(tavik_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(tavik_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
