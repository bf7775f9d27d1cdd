# The files-and-folders application: folder pane, file pane, view settings per user, editing and locking.
target_sources(App PRIVATE
    src/base/applications/zv_file_system_app.h
    src/base/applications/zv_file_system_app.cpp
    src/base/applications/zv_file_system_app_state.cpp)
