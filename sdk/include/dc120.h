/*
 * dc120 - a small library that reads and develops pictures taken with the
 * DC120 zoom digital camera (KDC files).
 *
 * C interface. Records belong to the caller, are zero-filled by the caller
 * and passed by address. Field order and widths follow the camera maker's
 * original interface; address fields are native pointers and size fields
 * 32-bit, so the records are larger on 64-bit systems than on 32-bit ones.
 *
 * Every operation returns a 16-bit signed status: 0 on success, a negative
 * DC_* code below otherwise.
 */
#ifndef DC120_H
#define DC120_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(DC120_BUILDING)
#define DC120_API __attribute__((visibility("default")))
#else
#define DC120_API
#endif

/* Interface version word the caller passes to DCOpenDriver. */
#define DC_INTERFACE_VERSION 340

/* Statuses. */
#define DC_OK                     0
#define DC_ERR_BAD_ARGUMENT   (-1001) /* a null record or an inconsistent argument */
#define DC_ERR_NOT_A_PICTURE  (-1002) /* the data is not a readable DC120 picture */
#define DC_ERR_BUFFER_SMALL   (-1003) /* the output buffer cannot hold the result */
#define DC_ERR_STOPPED        (-1004) /* the progress callback asked to stop */
#define DC_ERR_OUT_OF_MEMORY  (-1005)
#define DC_ERR_BAD_VERSION    (-1006) /* DCOpenDriver: interface version not supported */
#define DC_ERR_NOT_OPEN       (-1007) /* camera or driver record not opened */
#define DC_ERR_NO_DNG_WRITER  (-1008) /* the DNG writer module beside the library cannot be loaded */
#define DC_ERR_NO_JPEG_LIBRARY                                                                                         \
    (-1009) /* the JPEG library (libjpeg.so.62) cannot be loaded: needed to                                            \
             * write JPEG files and to read JPEG-packed pictures */

/* Camera types reported by DCGetNativeCameraType. */
#define DC_CAMERA_UNKNOWN 0
#define DC_CAMERA_DC50    50
#define DC_CAMERA_DC120   104

/* DCShotInfo.FocusMode of a picture whose file does not record it (a DC120's). */
#define DC_FOCUS_MODE_NOT_RECORDED (-1)
/* DCShotInfo.Brightness of a picture whose file does not record it (a DC120's). */
#define DC_BRIGHTNESS_NOT_RECORDED (-32768)

/* Thumbnail: 80 x 60, 24-bit blue-green-red, rows bottom to top. */
#define DC_THUMB_WIDTH  80
#define DC_THUMB_HEIGHT 60
#define DC_THUMB_BYTES  14400

typedef int16_t DCStatus;

/* A short English reason for a status, for a person to read ("not a readable
 * DC120 picture", "the JPEG library (libjpeg.so.62) cannot be loaded"); a
 * text for every status above and a general one for any other value. Never
 * null; static, valid for the life of the process. */
DC120_API const char *DCStatusText(DCStatus status);

/* Filled by DCOpenDriver; the caller never reads it. */
typedef struct DCDriverInfo {
    uint32_t Signature;
    uint32_t Version;
    uint32_t Reserved[3];
} DCDriverInfo;

/* Driver: address of the opened driver record. CameraType and CameraType2
 * receive the picture's camera type before each DCGetNativePictInfo. */
typedef struct DCCameraInfo {
    DCDriverInfo *Driver;
    uint32_t Reserved0;
    int32_t  CameraType;
    uint32_t Reserved1;
    uint32_t Reserved2;
    int32_t  CameraType2;
    uint32_t Reserved3;
} DCCameraInfo;

/* A KDC file image in memory: the whole file, or only its head. FileSize 0
 * (or Size): Data holds the whole file. FileSize > Size: Data holds the
 * first Size bytes of a file of FileSize bytes, enough for the type and
 * information calls when DCGetNativeHeadSize says so; the processing calls
 * refuse a head (DC_ERR_NOT_A_PICTURE). */
typedef struct DCNativePicture {
    const uint8_t *Data;
    uint32_t Size;
    uint32_t FileSize;
    uint32_t Reserved;
} DCNativePicture;

/* Output size for the processing calls; 0 x 0 means "not set". */
typedef struct DCOutputWindow {
    uint32_t Reserved0;
    uint16_t Width;
    uint16_t Height;
    uint32_t Reserved1[2];
} DCOutputWindow;

/* Image-processing settings. WhiteBalanceMode: 0 automatic, 1 daylight or
 * flash, 2 incandescent, 3 fluorescent, 4 no adjustment, 5 the manual gains.
 * Rotation: 0 none, 1 a quarter turn left, 2 half, 3 a quarter turn right. */
typedef struct DCImageProcessing {
    int32_t Enable0;
    int32_t Rotation;
    int32_t Enable8;
    int32_t Enable12;
    int32_t WhiteBalanceMode;
    int32_t Reserved20;
    double  ManualGainR;
    double  ManualGainG;
    double  ManualGainB;
    uint8_t Reserved48[64];
} DCImageProcessing;

/* Picture information. ShotMonth counts from 0, ShotYear from 1900.
 * Thumbnail: caller's 14400-byte buffer, or null. */
typedef struct DCPictInfo {
    uint32_t Reserved0;
    uint32_t Reserved4;
    uint8_t *Thumbnail;
    uint32_t Reserved12[5];
    int16_t  ShotSecond;
    int16_t  ShotMinute;
    int16_t  ShotHour;
    int16_t  ShotDay;
    int16_t  ShotMonth;
    int16_t  ShotYear;
    uint32_t Reserved44[2];
} DCPictInfo;

/* Shooting data; 164 bytes. PictureName is not NUL-terminated when all nine
 * bytes are used. */
typedef struct DCShotInfo {
    int32_t SelfTimer;
    int32_t FlashFired;
    int32_t FlashMode;       /* 0 auto, 1 forced on, 2 forced off */
    int32_t Quality;         /* 0 best, 1 high, 2 standard, 3 snap */
    int32_t ZoomPosition;    /* 0..6 = 37, 46, 61, 77, 92, 100, 111 mm; 7 macro */
    int32_t ExposureMode;    /* 0 automatic, other manual */
    int32_t ShutterSpeed;    /* exposure time in microseconds */
    int16_t Aperture;        /* f-number x 10 */
    int16_t Reserved30;
    int32_t BatteryState;    /* 0 OK, 1 low, 2 empty */
    int32_t Reserved36;
    int32_t FocusMode;       /* 0 multi-spot, 1 centre, 2 macro;
                                DC_FOCUS_MODE_NOT_RECORDED when the file does not say */
    int32_t FocusPosition;   /* millimetres */
    int16_t Brightness;      /* millivolts;
                                DC_BRIGHTNESS_NOT_RECORDED when the file does not say */
    uint8_t Reserved50[102];
    char    PictureName[9];
    uint8_t Reserved161[3];
} DCShotInfo;

/* Caller's output buffer. */
typedef struct DCOutputBuffer {
    uint8_t *Data;
    uint32_t Capacity;
    uint32_t Reserved[2];
} DCOutputBuffer;

/* Progress callback: the second argument carries the percentage done
 * (0-100). Return nonzero to go on, 0 to stop (the call then returns
 * DC_ERR_STOPPED). Always called on the caller's thread. */
typedef int32_t (*DCProgressProc)(int32_t context, int32_t percent, int32_t reserved1, int32_t reserved2);

typedef struct DCProgress {
    DCProgressProc Callback;
    int32_t Value;           /* passed back as the callback's first argument */
} DCProgress;

DC120_API DCStatus DCOpenDriver(const uint16_t *version, DCDriverInfo *driver);
DC120_API DCStatus DCOpenCamera(DCCameraInfo *camera);
DC120_API DCStatus DCCloseCamera(DCCameraInfo *camera);
DC120_API DCStatus DCCloseDriver(DCDriverInfo *driver);
/* How many leading bytes of the file the type and information calls need:
 * *needed = Size when the head given is enough (or when no more data would
 * make it a DC120 picture), more when a directory points past the head;
 * never more than FileSize. Read that much and ask again. */
DC120_API DCStatus DCGetNativeHeadSize(DCCameraInfo *camera, const DCNativePicture *picture, uint32_t *needed);
DC120_API DCStatus DCGetNativeCameraType(DCCameraInfo *camera, const DCNativePicture *picture, int32_t *type);
DC120_API DCStatus DCSetOutputWindow(DCCameraInfo *camera, const DCOutputWindow *window);
/* flag: 1 or 0, reserved. A non-null pictInfo->Thumbnail receives the 14400
 * thumbnail bytes whatever the flag. Data that is not a readable DC120
 * picture gives DC_ERR_NOT_A_PICTURE and leaves both records untouched. */
DC120_API DCStatus DCGetNativePictInfo(DCCameraInfo *camera, const DCNativePicture *picture, int32_t flag,
                                       DCPictInfo *pictInfo, DCShotInfo *shotInfo);
DC120_API DCStatus DCGetImageProcessing(DCCameraInfo *camera, DCImageProcessing *processing);
DC120_API DCStatus DCSetImageProcessing(DCCameraInfo *camera, const DCImageProcessing *processing);
/* Develops to 24-bit blue-green-red rows, bottom to top, no padding. */
DC120_API DCStatus DCProcNativePicture(DCCameraInfo *camera, DCPictInfo *pictInfo, const DCNativePicture *picture,
                                       DCOutputBuffer *output, const DCProgress *progress);
/* Develops to a JPEG file image. quality: 0 high, 1 standard, 2 snap.
 * length: in, the buffer's capacity; out, the JPEG's length. */
DC120_API DCStatus DCProcNativePictureAsJPEG(DCCameraInfo *camera, DCPictInfo *pictInfo, int32_t quality,
                                             uint32_t *length, const DCNativePicture *picture,
                                             DCOutputBuffer *output, const DCProgress *progress);

/* Sensor of a DC120 picture: 848 x 976 samples in colour-filter order, green
 * and red on even rows, blue and green on odd rows (even columns first). */
#define DC_SENSOR_WIDTH   848
#define DC_SENSOR_HEIGHT  976
#define DC_SENSOR_SAMPLES (DC_SENSOR_WIDTH * DC_SENSOR_HEIGHT)

/* The sensor samples of a picture (DCGetNativeSensorSamples). Data and
 * Capacity are the caller's; the rest is filled by the call. */
typedef struct DCSensorSamples {
    uint16_t *Data;          /* Capacity samples; DC_SENSOR_SAMPLES always suffices */
    uint32_t Capacity;
    uint16_t Width;          /* samples per row */
    uint16_t Height;         /* rows, top to bottom */
    uint16_t MaxValue;       /* the largest a sample can be: 255 uncompressed, 510 JPEG-packed */
    uint16_t Reserved;
    char     Reason[120];    /* why the call failed, NUL-terminated; empty on success */
} DCSensorSamples;

/* Unpacks the picture's sensor samples, unscaled and unrepaired, into
 * samples->Data, row by row. Needs the whole file (a head gives
 * DC_ERR_NOT_A_PICTURE). DC_ERR_NOT_A_PICTURE: not a readable DC120 picture
 * or its picture data cannot be unpacked, samples->Reason says which and
 * why; DC_ERR_BUFFER_SMALL: Data is null or Capacity too small, nothing
 * unpacked. */
DC120_API DCStatus DCGetNativeSensorSamples(DCCameraInfo *camera, const DCNativePicture *picture,
                                            DCSensorSamples *samples);

/* Develops a quick preview of size->Width x size->Height (at most 1280 x
 * 960), as file managers' thumbnails want it: automatic white balance,
 * unturned, the small sizes made from the half-resolution cells of the
 * sensor whatever the storage, on the calling thread alone. The output is
 * 24-bit red-green-blue rows, top to bottom, no padding (Width * Height * 3
 * bytes). The camera's output window and processing settings are neither
 * used nor changed. */
DC120_API DCStatus DCProcNativePictureAsPreview(DCCameraInfo *camera, const DCNativePicture *picture,
                                                const DCOutputWindow *size, DCOutputBuffer *output);

/* Writes the picture's sensor samples, exactly as the camera stored them, as
 * a DNG file image: with their colour filter pattern, the table that takes
 * them (gamma-encoded by the camera) to linear light, black and white levels,
 * the crop and pixel shape of the 1280 x 960 picture, the picture's colour
 * matrix, the automatic white balance of a development as the as-shot
 * neutral, the 80 x 60 thumbnail as preview and the shooting data as EXIF.
 * length: in, the buffer's capacity; out, the DNG's length (0 on failure).
 * DC_DNG_MAX_BYTES always suffices. The writer is a module, libdc120-dng.so
 * in the library's own folder, loaded at the first call (it brings libtiff,
 * which nothing else needs): DC_ERR_NO_DNG_WRITER when it cannot be loaded. */
#define DC_DNG_MAX_BYTES 1740000u
DC120_API DCStatus DCProcNativePictureAsDNG(DCCameraInfo *camera, DCPictInfo *pictInfo, uint32_t *length,
                                            const DCNativePicture *picture, DCOutputBuffer *output,
                                            const DCProgress *progress);

/* A picture opened once and developed as often as asked: at any size, with
 * any settings, as bitmap pixels, JPEG, preview or DNG. Open it from the
 * file's bytes, unpack it (optional: the first development unpacks a
 * picture not yet unpacked), develop it, release it. A handle serves one
 * thread at a time, which may change between calls (open and unpack it on
 * one thread, develop it on another); different handles are independent.
 * The one-shot calls above and below (DCProcNativePicture, ...AsJPEG,
 * ...AsPreview, ...AsDNG) each open, develop and release one. */
typedef struct DCOpenedPicture *DCPictureHandle;

/* Reads a whole KDC file image (a head will not do): checks that it is a
 * DC120 picture and copies what the developments need, so the bytes may go
 * as soon as the call returns. The develop calls given no size or settings
 * take the camera's output window and image processing, as they are at each
 * call. *handle: the new handle, or null on failure.
 * DC_ERR_NOT_A_PICTURE: not a readable DC120 picture (no or empty bytes too);
 * DC_ERR_BAD_ARGUMENT: null camera or handle, or null bytes with a size. */
DC120_API DCStatus DCOpenPicture(DCCameraInfo *camera, const uint8_t *bytes, uint32_t size,
                                 DCPictureHandle *handle);
/* Unpacks the picture's sensor data and repairs its defective samples, on
 * the calling thread; every later development starts from them. Once done,
 * a further call returns DC_OK at once. DC_ERR_NOT_A_PICTURE: the picture
 * data cannot be unpacked. */
DC120_API DCStatus DCUnpackPicture(DCPictureHandle handle);
/* Develops to 24-bit blue-green-red rows, bottom to top, no padding, as
 * DCProcNativePicture does. size: the output before rotation (null: the
 * camera's output window); processing: null for the camera's. */
DC120_API DCStatus DCDevelopPicture(DCPictureHandle handle, const DCOutputWindow *size,
                                    const DCImageProcessing *processing, DCOutputBuffer *output,
                                    const DCProgress *progress);
/* Develops to a JPEG file image, as DCProcNativePictureAsJPEG does; size
 * and processing as for DCDevelopPicture. */
DC120_API DCStatus DCDevelopPictureAsJPEG(DCPictureHandle handle, const DCOutputWindow *size,
                                          const DCImageProcessing *processing, int32_t quality, uint32_t *length,
                                          DCOutputBuffer *output, const DCProgress *progress);
/* A quick preview, as DCProcNativePictureAsPreview makes it. */
DC120_API DCStatus DCDevelopPictureAsPreview(DCPictureHandle handle, const DCOutputWindow *size,
                                             DCOutputBuffer *output);
/* The DNG file image, as DCProcNativePictureAsDNG writes it. */
DC120_API DCStatus DCDevelopPictureAsDNG(DCPictureHandle handle, uint32_t *length, DCOutputBuffer *output,
                                         const DCProgress *progress);
/* Releases *handle and sets it to null. A null handle, or a null address,
 * is nothing to release: DC_OK, so releasing twice through the same
 * variable is harmless. */
DC120_API DCStatus DCReleasePicture(DCPictureHandle *handle);

#ifdef __cplusplus
}
#endif

#endif /* DC120_H */
