# The canvas widget, its element items and painters, and the page layout.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(pkg_plumetta PUBLIC Qt6::Widgets pkg_widgets pkg_rich_text_editor pkg_icons)

target_sources(pkg_plumetta PRIVATE
    include/pkg_plumetta/painters/image_painter.h
    include/pkg_plumetta/painters/page_cache.h
    include/pkg_plumetta/painters/page_painters.h
    include/pkg_plumetta/painters/shape_painters.h
    src/painters/image_painter.cpp
    src/painters/page_cache.cpp
    src/painters/page_painters.cpp
    src/painters/shape_painters.cpp)

target_sources(pkg_plumetta PRIVATE
    include/pkg_plumetta/elements/plumetta_element_factory.h
    include/pkg_plumetta/elements/plumetta_image.h
    include/pkg_plumetta/elements/plumetta_object.h
    include/pkg_plumetta/elements/plumetta_page.h
    include/pkg_plumetta/elements/plumetta_shapes.h
    include/pkg_plumetta/elements/plumetta_text.h
    src/elements/plumetta_element_factory.cpp
    src/elements/plumetta_image.cpp
    src/elements/plumetta_object.cpp
    src/elements/plumetta_page.cpp
    src/elements/plumetta_shapes.cpp
    src/elements/plumetta_text.cpp)

target_sources(pkg_plumetta PRIVATE
    include/pkg_plumetta/widgets/helpers/page_layout.h
    include/pkg_plumetta/widgets/plumetta_canvas.h
    include/pkg_plumetta/widgets/plumetta_logo.h
    include/pkg_plumetta/widgets/plumetta_fab.h
    include/pkg_plumetta/widgets/plumetta_properties.h
    src/widgets/plumetta_fab.cpp
    include/pkg_plumetta/widgets/buttons/plumetta_fab_buttons.h
    src/widgets/buttons/plumetta_fab_buttons.cpp
    include/pkg_plumetta/widgets/helpers/plumetta_dialogs.h
    src/widgets/helpers/plumetta_dialogs.cpp
    include/pkg_plumetta/widgets/properties/property_rows.h
    src/widgets/properties/property_rows.cpp
    src/widgets/properties/property_editors.cpp
    src/widgets/plumetta_properties.cpp
    src/widgets/helpers/page_layout.cpp
    src/widgets/plumetta_canvas.cpp
    src/widgets/plumetta_logo.cpp)

# Selection, the pointer and its handlers, the editing marks.
target_sources(pkg_plumetta PRIVATE
    include/pkg_plumetta/controllers/selection_controller.h
    include/pkg_plumetta/handlers/canvas_pointer_handler.h
    include/pkg_plumetta/handlers/element_move_handler.h
    include/pkg_plumetta/handlers/element_select_handler.h
    include/pkg_plumetta/handlers/element_size_handler.h
    include/pkg_plumetta/handlers/plumetta_handle_layer.h
    include/pkg_plumetta/handlers/plumetta_pointer_router.h
    include/pkg_plumetta/painters/selection_painters.h
    src/controllers/document_map.cpp
    src/controllers/document_map.h
    src/controllers/selection_controller.cpp
    src/handlers/canvas_pointer_handler.cpp
    src/handlers/element_move_handler.cpp
    src/handlers/element_select_handler.cpp
    src/handlers/element_size_handler.cpp
    src/handlers/plumetta_handle_layer.cpp
    src/handlers/plumetta_pointer_router.cpp
    src/painters/selection_painters.cpp)
