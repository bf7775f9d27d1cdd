# The template designer: the record editor of template files with its metadata form, colour sheet and panels, the
# application's canvas providers, the template side panel, the file select dialog and the batch PDF formatter.
target_link_libraries(App PUBLIC pkg_plumetta)
target_sources(App PRIVATE
    src/widgets/plumetta/providers/zv_plumetta_providers.h
    src/widgets/plumetta/providers/zv_plumetta_providers.cpp
    src/widgets/plumetta/toolbars/zv_plumetta_color_toolbar.h
    src/widgets/plumetta/toolbars/zv_plumetta_color_toolbar.cpp
    src/widgets/plumetta/zv_plumetta_metadata_form.h
    src/widgets/plumetta/zv_plumetta_metadata_form.cpp
    src/widgets/plumetta/zv_plumetta_panels.h
    src/widgets/plumetta/zv_plumetta_panels.cpp
    src/widgets/plumetta/zv_plumetta_record_editor.h
    src/widgets/plumetta/zv_plumetta_record_editor.cpp
    src/widgets/plumetta/zv_plumetta_demo_document.cpp
    src/widgets/plumetta/zv_file_record_editor_pdf_template_slideout.h
    src/widgets/plumetta/zv_file_record_editor_pdf_template_slideout.cpp
    src/widgets/slideout/zv_file_record_editor_slideout.h
    src/widgets/slideout/zv_file_record_editor_slideout.cpp)
qt_add_resources(App app_plumetta_images
    PREFIX "/"
    FILES
        assets/images/00guvhrf47601.png)
target_sources(App PRIVATE
    src/base/dialogs/zv_plumetta_formatter_dialog.h
    src/base/dialogs/zv_plumetta_formatter_dialog.cpp)
