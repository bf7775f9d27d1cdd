/*
 * Ties the media box, trim box and page count queries to addresses under zv.pdf.info.
 */
#include "pkg_melvane_api/api/pdf_info.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_PdfInfo)

MELVANE_CALL_AT(_PdfInfo, PdfInfo, GetMediabox, "zv.pdf.info.get.mediabox")
MELVANE_CALL_AT(_PdfInfo, PdfInfo, GetPageCount, "zv.pdf.info.get.page.count")
MELVANE_CALL_AT(_PdfInfo, PdfInfo, GetTrimbox, "zv.pdf.info.get.trimbox")
