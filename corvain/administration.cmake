# The administration applications (users, user groups, user settings, customers, metadata definitions) on one
# frame, and the record viewers they open.
target_sources(App PRIVATE
    src/base/applications/zv_administration_app.h
    src/base/applications/zv_administration_app.cpp
    src/base/applications/zv_administration_apps.h
    src/base/applications/zv_administration_apps.cpp
    src/base/applications/zv_profiled_component.h
    src/base/slideouts/zv_administration_record_viewer_slideout.h
    src/base/slideouts/zv_administration_record_viewer_slideout.cpp)

# The administration record editors, the shared server-validation step and password encoding.
target_sources(App PRIVATE
    src/base/slideouts/zv_administration_record_editor_slideout.h
    src/base/slideouts/zv_administration_record_editor_slideout.cpp
    src/base/slideouts/zv_customer_defaults.h
    src/base/slideouts/zv_customer_defaults.cpp
    src/base/slideouts/zv_customer_defaults_run.h
    src/base/slideouts/zv_customer_defaults_run.cpp
    src/core/validation/zv_server_validation.h
    src/core/validation/zv_server_validation.cpp
    src/core/util/zv_password_encoding.h
    src/core/util/zv_password_encoding.cpp)
