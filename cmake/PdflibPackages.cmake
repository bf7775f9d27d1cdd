# The PDF job token model that the canvas package writes its jobs with.
add_subdirectory(packages/pkg_pdflib_enums)
add_subdirectory(packages/pkg_pdflib_interfaces)
add_subdirectory(packages/pkg_pdflib_tokens)
