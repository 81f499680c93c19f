# RAVLO_SANITIZERS (the native-sanitize preset sets it): every target of the
# build under these sanitizers, and the first report ends the program with an
# error, so a test that meets one fails. GCC's may-be-uninitialized analysis
# reads the sanitizers' own checks as paths where a value is unset (libstdc++'s
# <regex>); the build without sanitizers keeps that warning.
set(RAVLO_SANITIZERS "" CACHE STRING "Sanitizers for every target, as -fsanitize= takes them (address,undefined)")
if(RAVLO_SANITIZERS)
  add_compile_options(-fsanitize=${RAVLO_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${RAVLO_SANITIZERS})
  target_compile_options(project_warnings INTERFACE -Wno-maybe-uninitialized)
endif()
