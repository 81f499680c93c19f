# The include layers (tools/layers/check_layers.py), checked before any of our
# libraries builds, whenever a source file changes, and as a test.
file(GLOB_RECURSE ravlo_layered_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/core/*.h ${PROJECT_SOURCE_DIR}/core/*.cpp
  ${PROJECT_SOURCE_DIR}/win/*.h ${PROJECT_SOURCE_DIR}/win/*.cpp
  ${PROJECT_SOURCE_DIR}/protocol/*.h
  ${PROJECT_SOURCE_DIR}/face/*.h ${PROJECT_SOURCE_DIR}/face/*.cpp
  ${PROJECT_SOURCE_DIR}/weather/*.h ${PROJECT_SOURCE_DIR}/weather/*.cpp
  ${PROJECT_SOURCE_DIR}/hook/*.h ${PROJECT_SOURCE_DIR}/hook/*.cpp
  ${PROJECT_SOURCE_DIR}/tray/*.h ${PROJECT_SOURCE_DIR}/tray/*.cpp)
set(ravlo_layer_stamp ${CMAKE_BINARY_DIR}/layer-check.stamp)
add_custom_command(OUTPUT ${ravlo_layer_stamp}
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/layers/check_layers.py ${PROJECT_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${ravlo_layer_stamp}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/layers/check_layers.py ${ravlo_layered_sources}
  COMMENT "Checking that the includes run down the layers"
  VERBATIM)
add_custom_target(layer_check ALL DEPENDS ${ravlo_layer_stamp})

add_test(NAME layer_check COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/layers/check_layers.py ${PROJECT_SOURCE_DIR})
add_test(NAME layer_check_rules COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/layers/check_layers_test.py)

# A library of ours builds only once the check has passed.
function(ravlo_layered target)
  add_dependencies(${target} layer_check)
endfunction()
