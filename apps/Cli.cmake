# vane: the command line that writes either program's listing, for scripting and checking.
find_package(CLI11 CONFIG REQUIRED)

add_executable(vane
  ${CMAKE_CURRENT_SOURCE_DIR}/vane/main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/vane/VaneOptions.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/vane/ProgramOutput.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/vane/VaneRun.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/vane/UserSettings.cpp)
target_include_directories(vane PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vane PRIVATE vane::core vane_internal vane_external CLI11::CLI11 vane_warnings)
