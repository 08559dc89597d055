// Ids of the texts that the system loads from the product's resource libraries. Included
// by the libraries' string tables (the resource compiler reads #define lines), the
// sources that load the texts and the tests' stand-in libraries.
#pragma once

// TAVOCommonResources32: the failures of a request to the sync host, and the default
// message-store name.
#define IDS_HOST_PIPE_OPEN_FAILED 4048  // %s the message-store name, %d the Windows error code
#define IDS_HOST_PIPE_BUSY 4049
#define IDS_HOST_PIPE_MODE_FAILED 4050
#define IDS_HOST_PIPE_WRITE_FAILED 4051
#define IDS_HOST_PIPE_READ_FAILED 4052
#define IDS_HOST_MESSAGE_STORE_NAME 4055

// TAVOBrandResources32: the texts of the brand placeholders of the same names.
#define IDS_BRAND_PRODUCTNAME_LONG 6246
#define IDS_BRAND_PRODUCTNAME_STORENAME 6248
#define IDS_BRAND_PRODUCTNAME_REALLY_SHORT 6249
#define IDS_BRAND_VELTRA_PRODUCTNAME_LONG 6250
#define IDS_BRAND_VELTRA_PRODUCTNAME_SHORT 6251
#define IDS_BRAND_VELTRA_LITE_PRODUCTNAME_LONG 6253
#define IDS_BRAND_VELTRA_LITE_PRODUCTNAME_SHORT 6254
#define IDS_BRAND_DRIVE_PRODUCTNAME 6257
#define IDS_BRAND_PRODUCTNAME_APPDIR_REALLY_SHORT 6258
