# The side panels of one file's or folder's record: editors with previews, viewers with history.
target_sources(App PRIVATE
    src/base/slideouts/zv_record_panel_support.h
    src/base/slideouts/zv_record_panel_support.cpp
    src/base/slideouts/unsaved_edits.h
    src/base/slideouts/unsaved_edits.cpp
    src/base/slideouts/first_field_keys.h
    src/base/slideouts/first_field_keys.cpp
    src/base/slideouts/zv_record_editor_slideout.h
    src/base/slideouts/zv_record_editor_slideout.cpp
    src/base/slideouts/zv_folder_record_editor_slideout.h
    src/base/slideouts/zv_folder_record_editor_slideout.cpp
    src/base/slideouts/zv_record_viewer_slideout.h
    src/base/slideouts/zv_record_viewer_slideout.cpp
    src/base/slideouts/zv_file_preview_gallery.h
    src/base/slideouts/zv_file_preview_gallery.cpp)
