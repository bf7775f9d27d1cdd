# The imposition editor: the template's parameter model, its application tab, the server-drawn preview, the metadata
# form and the parameter panels.
target_sources(App PRIVATE
    src/core/models/zv_imposition_parameters_model.h
    src/core/models/zv_imposition_parameters_model.cpp
    src/base/applications/zv_file_record_editor_imposition_app.h
    src/base/applications/zv_file_record_editor_imposition_app.cpp
    src/widgets/imposition/zv_imposition_component.h
    src/widgets/imposition/zv_imposition_component.cpp
    src/widgets/imposition/zv_imposition_sheet_forms.h
    src/widgets/imposition/zv_imposition_sheet_forms.cpp
    src/widgets/imposition/zv_imposition_page_forms.h
    src/widgets/imposition/zv_imposition_page_forms.cpp
    src/widgets/imposition/zv_imposition_flow_forms.h
    src/widgets/imposition/zv_imposition_flow_forms.cpp
    src/widgets/imposition/zv_imposition_marks_forms.h
    src/widgets/imposition/zv_imposition_marks_forms.cpp
    src/widgets/imposition/zv_imposition_metadata_form.h
    src/widgets/imposition/zv_imposition_metadata_form.cpp
    src/widgets/imposition/zv_imposition_page_preview.h
    src/widgets/imposition/zv_imposition_page_preview.cpp
    src/widgets/imposition/zv_imposition_panels.h
    src/widgets/imposition/zv_imposition_panels.cpp
    src/widgets/imposition/zv_imposition_scaffold.h
    src/widgets/imposition/zv_imposition_scaffold.cpp)
# The imposition template's format as the server reads it: a new template's parameters and the output file's key.
qt_add_resources(App app_imposition_template
    PREFIX "/"
    FILES
        assets/configuration/imposition/template.json)
