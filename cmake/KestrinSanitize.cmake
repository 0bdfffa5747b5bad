# -DKESTRIN_SANITIZE=address,undefined or -DKESTRIN_SANITIZE=thread builds the
# whole tree, tests included, under the named sanitizers.
set(KESTRIN_SANITIZE "" CACHE STRING "Sanitizers to build with (address,undefined or thread)")
if(KESTRIN_SANITIZE)
  string(REPLACE "," ";" _kestrin_sanitizers "${KESTRIN_SANITIZE}")
  if("thread" IN_LIST _kestrin_sanitizers AND "address" IN_LIST _kestrin_sanitizers)
    message(FATAL_ERROR "KESTRIN_SANITIZE: thread cannot be combined with address")
  endif()
  add_compile_options(-fsanitize=${KESTRIN_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${KESTRIN_SANITIZE})
endif()
