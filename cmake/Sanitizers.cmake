# -DHEXOR_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (used by .ci/run).
option(HEXOR_SANITIZE "Build with ASan and UBSan" OFF)
if(HEXOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# -DHEXOR_TSAN=ON builds with ThreadSanitizer (used by .ci/run for the
# component's tests that use threads); not together with HEXOR_SANITIZE.
option(HEXOR_TSAN "Build with ThreadSanitizer" OFF)
if(HEXOR_TSAN)
  if(HEXOR_SANITIZE)
    message(FATAL_ERROR "HEXOR_TSAN and HEXOR_SANITIZE cannot be used together")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
