# The content viewer panels of one file, the one-file applications and the file and folder pickers.
target_sources(App PRIVATE
    src/base/slideouts/zv_file_content_viewer_slideout.h
    src/base/slideouts/zv_file_content_viewer_slideout.cpp
    src/base/slideouts/zv_file_content_viewer_pdf_slideout.h
    src/base/slideouts/zv_file_content_viewer_pdf_slideout.cpp
    src/base/slideouts/zv_file_content_viewer_text_slideouts.h
    src/base/slideouts/zv_file_content_viewer_text_slideouts.cpp
    src/base/applications/zv_file_content_viewer_app.h
    src/base/applications/zv_file_content_viewer_app.cpp
    src/widgets/pickers/zv_record_select_dialog.h
    src/widgets/pickers/zv_record_select_dialog.cpp
    src/widgets/pickers/zv_picker_panes.h
    src/widgets/pickers/zv_picker_panes.cpp
    src/widgets/pickers/zv_file_select_dialog.h
    src/widgets/pickers/zv_file_select_dialog.cpp
    src/widgets/pickers/zv_fixed_folder_file_select_dialog.h
    src/widgets/pickers/zv_fixed_folder_file_select_dialog.cpp
    src/widgets/pickers/zv_folder_select_dialog.h
    src/widgets/pickers/zv_folder_select_dialog.cpp)
