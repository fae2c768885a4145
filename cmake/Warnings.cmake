# One place for the project's warning flags.
function(quillane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    # GCC's maybe-uninitialized analysis gives false alarms on std::variant of std::string once
    # the sanitizers' instrumentation is optimised; the sanitizers check the real thing.
    if(QUILLANE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
endfunction()
