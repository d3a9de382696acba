# tavik_static_runtime: for the Windows programs and DLLs that must run with no
# MinGW DLLs beside them. The reader host and our RR3036.dll sit beside the
# vendor's DLL alone, the check program goes into any station folder, and the
# test programs and fake DLLs run under Wine, which has no MinGW DLLs to find.
add_library(tavik_static_runtime INTERFACE)
target_link_options(tavik_static_runtime INTERFACE -static)
