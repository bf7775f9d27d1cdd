# The definition-settings forms, one per input type.
target_sources(App PRIVATE
    src/widgets/metadata/input_types/forms/zv_metadata_form.h
    src/widgets/metadata/input_types/forms/zv_metadata_form.cpp
    src/widgets/metadata/input_types/forms/zv_metadata_forms_plain.h
    src/widgets/metadata/input_types/forms/zv_metadata_forms_plain.cpp)
target_sources(App PRIVATE
    src/widgets/metadata/input_types/forms/zv_metadata_forms_text.h
    src/widgets/metadata/input_types/forms/zv_metadata_forms_text.cpp
    src/widgets/metadata/input_types/forms/zv_metadata_forms_number.h
    src/widgets/metadata/input_types/forms/zv_metadata_forms_number.cpp
    src/widgets/metadata/input_types/forms/zv_metadata_forms_options.h
    src/widgets/metadata/input_types/forms/zv_metadata_forms_options.cpp
    src/widgets/metadata/input_types/forms/zv_metadata_forms_composed.h
    src/widgets/metadata/input_types/forms/zv_metadata_forms_composed.cpp)
target_sources(App PRIVATE
    src/widgets/metadata/input_types/forms/metadata_form_host.h
    src/widgets/metadata/input_types/forms/metadata_form_host.cpp)
