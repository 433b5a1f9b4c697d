add_library(karvelo_settings STATIC
  IniFile.cpp IniFile.h
  FormStorage.cpp FormStorage.h
  StoredFont.cpp StoredFont.h
)
target_include_directories(karvelo_settings PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(karvelo_settings PUBLIC karvelo_common karvelo_frame Qt6::Widgets)
