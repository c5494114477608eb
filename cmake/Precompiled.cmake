# Precompiled headers: nearly every file includes the JSON library, the
# standard containers and (in tests) GoogleTest, and parsing them again for
# each file was most of the build's time.
set(FROSTING_COMMON_HEADERS <algorithm> <functional> <map> <memory> <optional> <string>
                            <vector> <nlohmann/json.hpp>)

function(frosting_precompile target)
  target_precompile_headers(${target} PRIVATE ${FROSTING_COMMON_HEADERS} ${ARGN})
endfunction()
