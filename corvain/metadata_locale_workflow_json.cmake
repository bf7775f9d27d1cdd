# The editors and viewers of locale texts, workflow choices and JSON properties.
target_sources(App PRIVATE
    src/widgets/metadata/input_types/json_property_rules.h
    src/widgets/metadata/input_types/json_property_rules.cpp
    src/widgets/metadata/input_types/editors/growing_text_edit.h
    src/widgets/metadata/input_types/editors/growing_text_edit.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_locale_text_input.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_locale_text_input.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_workflow_select.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_workflow_select.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_json_property.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_json_property.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_locale_text_input.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_locale_text_input.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_workflow_select.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_workflow_select.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_json_property.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_json_property.cpp)
