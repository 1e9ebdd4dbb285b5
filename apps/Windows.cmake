# The two windowed programs. Both land in <build>/bin, so they share Data.ini beside them.
add_executable(Borevane WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/Borevane.cpp)
target_link_libraries(Borevane PRIVATE vane_internal_form vane_warnings)

add_executable(Studvane WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/Studvane.cpp)
target_link_libraries(Studvane PRIVATE vane_external_form vane_warnings)
