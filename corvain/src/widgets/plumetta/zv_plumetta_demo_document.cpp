/*
 * Holds a fixed sample canvas as JSON text and turns it into a map on request. The outer object
 * carries the canvas settings, its single child is the page, and the page's children are the
 * sample elements. The text is a raw string literal, so the backslashes before the quotes in the
 * "titel" text reach the JSON parser as its own escapes, and the sequence of a closing parenthesis
 * followed by a double quote must not occur inside it. The grid leaves an even margin on the page:
 * 10 + 190 + 10 = 210 across and 10 + 277 + 10 = 297 down.
 */
#include "widgets/plumetta/zv_plumetta_record_editor.h"

namespace {

// One A4 page with a sample of every element kind; the text quotes the record's name.
const char* const demoJson = R"({
  "type": "plumetta", "id": "plumetta",
  "size": {"width": 999.0, "height": 999.0}, "offset": {"dx": 1.0, "dy": 0.0},
  "strokeColor": "FF000000", "fillColors": ["FF9E9E9E"], "usedFonts": ["Roboto"],
  "usedColors": ["FF9E9E9E", "FF000000", "FFFFFFFF", "transparent", "FFF44336", "FF3CB371", "FF1E90FF", "FF9932CC",
    "FFFFA54F", "D4FFA54F", "FFEE3B3B", "FFAAAA00", "FF76EEC6", "000000", "FFFFFF", "F44336", "8076EEC6"],
  "withMove": true, "withRotate": true, "withSelect": true, "withSize": true,
  "children": [{
    "type": "page", "id": "839c085b-8726-4bc7-932c-d11cbd00e742", "name": "Pagina 1",
    "size": {"width": 210.0, "height": 297.0}, "offset": {"dx": 10.0, "dy": 10.0},
    "fillColors": ["FFFFFFFF"], "strokeColor": "transparent", "endAngle": 360.0, "positioningDuration": 200,
    "withSelect": true, "withMove": false, "withRotate": false, "withSize": false,
    "children": [
      {"type": "grid", "id": "e1b0f530-1f08-11ec-bb33-5b6c8c93d6ab", "name": "stramien",
       "offset": {"dx": 10.0, "dy": 10.0}, "size": {"width": 190.0, "height": 277.0}, "spacing": 10.0,
       "strokeColor": "FF76EEC6", "strokeWidth": 0.2, "fillColors": ["transparent"], "children": []},
      {"type": "rectangle", "id": "2b8f7c1e-5a3d-4e61-9c07-1d2e3f405161", "name": "kader",
       "offset": {"dx": 20.0, "dy": 20.0}, "size": {"width": 170.0, "height": 60.0}, "radius": 4.0,
       "strokeColor": "FF1E90FF", "strokeWidth": 1.0, "fillColors": ["D4FFA54F"], "children": []},
      {"type": "text", "id": "3c9a8d2f-6b4e-4f72-8d18-2e3f40516272", "name": "titel",
       "offset": {"dx": 25.0, "dy": 30.0}, "size": {"width": 160.0, "height": 40.0}, "fillColors": ["transparent"],
       "text": "<span><ff value=\"Roboto\"><fs value=\"10.0\">${name}</fs></ff></span>",
       "textAlign": "center", "verticalAlignment": "middle", "children": []},
      {"type": "circle", "id": "4dab9e3a-7c5f-4a83-9e29-3f4051627383", "name": "cirkel",
       "offset": {"dx": 20.0, "dy": 100.0}, "size": {"width": 40.0, "height": 40.0},
       "strokeColor": "FF000000", "strokeWidth": 0.5, "fillColors": ["FFF44336"], "children": []},
      {"type": "ellipse", "id": "5ebcaf4b-8d6a-4b94-8f3a-405162738494", "name": "ovaal",
       "offset": {"dx": 80.0, "dy": 100.0}, "size": {"width": 60.0, "height": 40.0},
       "strokeColor": "FF000000", "strokeWidth": 0.5, "fillColors": ["FF3CB371"], "children": []},
      {"type": "triangle", "id": "6fcdb05c-9e7b-4ca5-9a4b-5162738495a5", "name": "driehoek",
       "offset": {"dx": 150.0, "dy": 100.0}, "size": {"width": 40.0, "height": 40.0},
       "strokeColor": "FF000000", "strokeWidth": 0.5, "fillColors": ["FF9932CC"], "children": []},
      {"type": "line", "id": "70dec16d-af8c-4db6-8b5c-62738495a6b6", "name": "lijn",
       "offset": {"dx": 20.0, "dy": 160.0}, "size": {"width": 170.0, "height": 0.0}, "lineMode": "north",
       "strokeColor": "FFEE3B3B", "strokeWidth": 1.0, "strokeCap": "round", "children": []},
      {"type": "placeholder", "id": "81efd27e-b09d-4ec7-9c6d-738495a6b7c7", "name": "plaats",
       "offset": {"dx": 20.0, "dy": 180.0}, "size": {"width": 80.0, "height": 80.0},
       "strokeColor": "FFAAAA00", "strokeWidth": 0.5, "fillColors": ["8076EEC6"], "children": []},
      {"type": "image", "id": "92f0e38f-c1ae-4fd8-8d7e-8495a6b7c8d8", "name": "beeld", "imageId": "default",
       "offset": {"dx": 110.0, "dy": 180.0}, "size": {"width": 80.0, "height": 80.0}, "imageFit": "contain",
       "children": []}
    ]
  }]
})";

} // namespace

// The text is parsed at each call and nothing is kept here in between. Two elements depend on
// their surroundings when drawn: "${name}" is a field reference, to be filled from a record, and
// the image id "default" does not have the "#", digits, ":", digits form of a record id, so the
// application's image provider treats it as a request for its fallback image.
JsonMapPtr ZVPlumettaRecordEditor::demoDocument()
{
    // The literal is read as UTF-8, so any accented text added to it must be saved in that
    // encoding.
    return JsonObjectV2::fromJsonString(QString::fromUtf8(demoJson)).heldMap();
}
