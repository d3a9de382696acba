/* The reader library's C ABI: the five calls the station makes.
 *
 * Every reader library the station can run on implements exactly these: the
 * vendor's DLL on Windows, librr3036 on Linux, and the test doubles. All calls
 * block until they return and are made from one thread only.
 */
#ifndef RR3036_DLL_HEAD_H
#define RR3036_DLL_HEAD_H

#include <stdint.h>

/* The vendor's DLL uses the standard Windows convention on 32-bit Windows
 * (callee pops the arguments); everywhere else the platform default. */
#if defined(_WIN32) && !defined(_WIN64)
#define RR3036_CALL __stdcall
#else
#define RR3036_CALL
#endif

/* A static library (the bridge client on 64-bit Windows) exports nothing; a
 * Windows DLL names its exports in its module-definition file (.def), by their
 * plain names, since dllexport would add the decorated ones. */
#if defined(RR3036_STATIC) || (defined(RR3036_BUILDING_LIBRARY) && defined(_WIN32))
#define RR3036_API
#elif defined(RR3036_BUILDING_LIBRARY) && defined(__GNUC__)
#define RR3036_API __attribute__((visibility("default")))
#elif defined(_WIN32)
#define RR3036_API __declspec(dllimport)
#else
#define RR3036_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Finds and opens the reader's port. On success *PortIndex holds the port's
 * number (shown as COM<n>); -1 there, or a low byte of 0x30 or 0x35 in the
 * result, means no port was opened. */
RR3036_API int32_t RR3036_CALL AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                                               int32_t *PortIndex);

/* Leaves the address of the reader on the port in *ReaderAddress. */
RR3036_API int32_t RR3036_CALL GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a,
                                                    uint8_t *scratch1a, uint8_t *scratch6b,
                                                    uint8_t *scratch1b, int32_t PortIndex);

/* Switches the reader's RF field on; 0 means on. */
RR3036_API int32_t RR3036_CALL OpenRf(uint8_t *ReaderAddress, int32_t PortIndex);

/* One inventory. With result 0, *TagCount records of 9 bytes (DSFID, then
 * the 8-byte UID) lie back to back from InventoryBuffer[0]; the buffer must
 * hold RR3036_INVENTORY_BUFFER_SIZE bytes. */
RR3036_API int32_t RR3036_CALL Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode,
                                         uint8_t *InventoryOption, uint8_t *InventoryBuffer,
                                         uint8_t *TagCount, int32_t PortIndex);

/* Closes the port; a zero low byte means closed. */
RR3036_API int32_t RR3036_CALL CloseSpecComPort(int32_t PortIndex);

#ifdef __cplusplus
}
#endif

#endif
