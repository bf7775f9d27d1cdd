# The definition-settings forms, one per input type.
target_sources(App PRIVATE
    src/widgets/metadata/input_types/forms/zv_metadata_form.h
    src/widgets/metadata/input_types/forms/zv_metadata_form.cpp
    src/widgets/metadata/input_types/forms/zv_metadata_forms_plain.h
    src/widgets/metadata/input_types/forms/zv_metadata_forms_plain.cpp)
