# The operations drawer of the files-and-folders application: add, duplicate, copy and move with their panel and
# overwrite dialog, upload, download, and the deletes with their progress dialog.
target_sources(App PRIVATE
    src/base/applications/zv_file_system_app_operations.cpp
    src/base/dialogs/zv_delete_files_dialog.h
    src/base/dialogs/zv_delete_files_dialog.cpp
    src/base/dialogs/zv_file_overwrite_dialog.h
    src/base/dialogs/zv_file_overwrite_dialog.cpp
    src/base/slideouts/zv_file_copy_to_slideout.h
    src/base/slideouts/zv_file_copy_to_slideout.cpp)
