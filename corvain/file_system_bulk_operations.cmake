# The bulk entries of the files-and-folders drawer: the JSON exports, the spreadsheet and history exports, the
# spreadsheet import and its panel, the formulas touch-up, the connectors and the PDF templates.
target_sources(App PRIVATE
    src/base/applications/zv_file_system_app_exports.cpp
    src/base/applications/zv_file_system_app_management.cpp
    src/base/applications/zv_file_system_json_export.h
    src/base/applications/zv_file_system_json_export.cpp
    src/base/applications/zv_file_system_touch_up.h)
target_sources(App PRIVATE
    src/base/slideouts/zv_spreadsheet_import_slideout.h
    src/base/slideouts/zv_spreadsheet_import_slideout.cpp)
