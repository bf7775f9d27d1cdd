# The editors and viewers of numbers, check boxes, dates and choice lists, and the rules they share.
target_sources(App PRIVATE
    src/widgets/metadata/metadata_value_rules.h
    src/widgets/metadata/metadata_value_rules.cpp)
target_sources(App PRIVATE
    src/widgets/metadata/input_types/editors/zv_metadata_editor_number_input.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_number_input.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_integer_input.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_integer_input.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_float_input.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_float_input.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_currency_input.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_currency_input.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_integer_input.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_integer_input.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_float_input.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_float_input.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_currency_input.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_currency_input.cpp)
target_sources(App PRIVATE
    src/widgets/metadata/input_types/editors/zv_metadata_editor_check_box.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_check_box.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_integer_check_box.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_check_box.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_check_box.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_integer_check_box.h)
target_sources(App PRIVATE
    src/widgets/pickers/zv_date_picker_dialog.h
    src/widgets/pickers/zv_date_picker_dialog.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_date_input.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_date_input.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_date_input.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_date_input.cpp)
target_sources(App PRIVATE
    src/widgets/metadata/metadata_options.h
    src/widgets/metadata/metadata_options.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_combo_box.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_combo_box.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_combo_box.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_combo_box.cpp)
