// The explanation of every Kolm status code that a user can act on.
//
// Most texts open with the place of the fault in brackets: [User] for a
// choice or file of the user, [H/W] for the phone or the cable, [COM] for
// the serial port, [OMBRA], [MBA], [DL_HANDLE] and [.CFG file] for the load's
// files, [DA] and [KOLM] for the download agent and the library. The texts
// are shown as they stand: the line breaks and runs of blanks belong to them.

#include "engine/kolm_error_table.h"

#include <algorithm>
#include <iterator>

#include "platform/norvane/kolm_status.h"

namespace {

constexpr KolmErrorRow kKolmErrorRows[] = {
    {S_COM_PORT_NONE, 0,
     "[COM] No COM port was found!\n"
     "                     No serial adapter is plugged in and no virtual phone publishes a port.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Plug in the download cable, or start the virtual phone.\n"
     "                     2. Then try again.",
     nullptr},
    {S_KOLM_ERROR, 0,
     "[KOLM] The library failed for a reason it could not name!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please press CTRL+ALT+T to turn on debug log, then reproduce it again:\n"
     "                     the log names the step that failed.",
     nullptr},
    {S_KOLM_INVALID_ARGUMENTS, 0,
     "[KOLM] The library was given an invalid argument!\n"
     "                     A value of this operation lies outside its range, such as a packet "
     "length below 256 or\n"
     "                     above 65536 bytes, an unknown baud rate or an empty buffer.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please check the options of this operation, then try again.",
     nullptr},
    {S_KOLM_INVALID_HANDLE, 0,
     "[KOLM] The library was given a handle that is not live!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please restart Kestrin, then try again.",
     nullptr},
    {S_KOLM_BUFFER_TOO_SMALL, 0,
     "[User] The data read from the phone does not fit its buffer!\n"
     "                     The phone holds more data than the length given on the Parameters page "
     "leaves room for.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please check the lengths on the Parameters page, then try again.",
     nullptr},
    {S_KOLM_OUT_OF_MEMORY, 0,
     "[KOLM] The PC ran out of memory!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please close other programs, then try again.",
     nullptr},
    {S_KOLM_FILE_OPEN_FAIL, 0,
     "[User] A file of this operation cannot be opened!\n"
     "                     The DA, the scatter file or a ROM file is missing, or Kestrin may not "
     "read it.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please check that the files of the load exist and can be read, then try "
     "again.",
     nullptr},
    {S_KOLM_FILE_READ_FAIL, 0,
     "[User] A file of this operation cannot be read to its end!\n"
     "                     The file became shorter after it was loaded, or the disk failed while "
     "it was read.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please load the file again, then try again.",
     nullptr},
    {S_KOLM_FILE_WRITE_FAIL, 0,
     "[User] A file on the PC cannot be written!\n"
     "                     The read-back or exception-log file cannot be saved: its folder is "
     "missing or read-only,\n"
     "                     or the disk is full. The file named before is left as it was.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please choose a folder you may write to, check the free space, then try "
     "again.",
     nullptr},
    {S_KOLM_STOPPED_BY_USER, 0,
     "[User] The operation was stopped on request!\n"
     "                     The phone may hold part of what was being written.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Start the operation again to finish it.",
     nullptr},
    {S_KOLM_TIMEOUT, 0,
     "[KOLM] The operation did not finish within its time limit!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. If it happens again, raise the COM read time-out.",
     nullptr},
    {S_KOLM_UNSUPPORTED_OPERATION, 0,
     "[KOLM] This Kestrin cannot do this operation on this phone!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please upgrade to the latest Kestrin then try again.",
     nullptr},
    {S_COM_PORT_OPEN_FAIL, 0, "[COM] Failed to open COM %d", nullptr},
    {S_COM_PORT_SET_TIMEOUT_FAIL, 0, "[COM] Failed to set COM%d timeout!", nullptr},
    {S_COM_PORT_READ_FAIL, 0,
     "[COM] The data from the phone kept arriving damaged!\n"
     "                     Possible reasons:\n"
     "                     1. The download cable is loose, damaged or too long.\n"
     "                     2. There is electrical noise on the line.\n"
     "                     3. The baud rate is too high for this cable.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Check the download cable and its plugs.\n"
     "                     2. Choose a lower baud rate.\n"
     "                     3. Try again.",
     nullptr},
    {S_COM_PORT_WRITE_FAIL, 0,
     "[COM] Failed to write to the COM port!\n"
     "                     The serial adapter refused the data: it was unplugged or it failed.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Plug the download cable in again.\n"
     "                     2. Try again.",
     nullptr},
    {S_COM_LINK_LOST, 0,
     "[COM] The line to the phone was lost!\n"
     "                     Possible reasons:\n"
     "                     1. The download cable was pulled out or the USB adapter unplugged.\n"
     "                     2. The phone lost its power or restarted.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Check the download cable and the phone's power.\n"
     "                     2. Try again: the phone starts over from its BootROM.",
     nullptr},
    {S_BB_CHIP_UNSUPPORTED, 0,
     "[User] Unsupported target baseband chip type!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please upgrade to the latest Kestrin then try again.",
     nullptr},
    {S_BROM_UNSUPPORTED, 0,
     "[User] Unsupported Boot ROM !\n"
     "                     The Boot ROM of the phone reported a version that this Kestrin does not "
     "know.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please upgrade to the latest Kestrin then try again.",
     nullptr},
    {S_BL_HEADER_VERSION_UNSUPPORTED, 0,
     "[OMBRA] Boot Loader Image file contains an unsupported version in its header! Please ask for "
     "help.",
     nullptr},
    {S_DA_HEADER_VERSION_UNSUPPORTED, 0,
     "[DA] DA binary file contains an unsupported version in its header! Please ask for help.",
     nullptr},
    {S_OMBRA_SECURITY_VERSION_UNSUPPORTED, 0,
     "[OMBRA] OMBRA binary file contains an unsupported security version! Please ask for help.",
     nullptr},
    {S_OMBRA_VERSION_UNSUPPORTED, 0,
     "[OMBRA] OMBRA binary file contains an unsupported OMBRA version! Please ask for help.",
     nullptr},
    {S_SEC_ROM_NOT_SECURE, 0,
     "[User] Your ROM files doesn't enable secure!\n"
     "                     The phone is a secure baseband chip, but the images of this load are "
     "not secure images.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please select the secure load built for this phone, then try again.",
     nullptr},
    {S_OMBRA_HEADER_NOT_FOUND, 0,
     "[OMBRA] There doesn't exist a header in OMBRA file! Please ask for help.", nullptr},
    {S_CUST_PARA_AREA_NOT_FOUND, 0,
     "[User] The phone doesn't contain Customer Parameter Area!\n"
     "                     The flash layout of this phone reserves no Customer Parameter Area to "
     "write into.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please uncheck the customer parameter on the Parameters page.\n"
     "                     2. Or download a load whose layout reserves the Customer Parameter "
     "Area.",
     nullptr},
    {S_CUST_PARA_SIZE_MISMATCH, 0,
     "[User] The size of Customer Parameter file is inconsistent with that on the phone!\n"
     "                     The Customer Parameter file must be exactly as large as the area "
     "reserved on the phone.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please select the Customer Parameter file built for this load, then try "
     "again.",
     nullptr},
    {S_CUST_PARA_CHECKSUM_MISMATCH, 0,
     "[H/W] Read-back SEC_RO or CUST_PARA and its checksum is mismatched \n"
     "                     The data read back from the phone does not match the checksum the DA "
     "computed on the phone.\n"
     "                     Possible reasons:\n"
     "                     1. The flash blocks holding SEC_RO or CUST_PARA are unstable.\n"
     "                     2. Target might be shutdown unexpectedly.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. Format the area, then write it again.\n"
     "                     3. Proceed H/W checking in download cable and target side UART path.",
     nullptr},
    {S_OMBRA_EMI_VERSION_UNSUPPORTED, 0,
     "[OMBRA] OMBRA binary file contains an EMI setting with an unsupported version! Please ask "
     "for help.",
     nullptr},
    {S_COM_USB_SEARCH_TIMEOUT, 0,
     "[COM] Timeout to auto search USB com port from USB 1.1 to 2.0 ! Please ask for help.",
     nullptr},
    {S_KOLM_FILE_LOCKED, 0,
     "The files used by the tool may be locked by other processes.\n"
     "                      Please check if any process is using the files.",
     nullptr},
    {S_KOLM_TARGET_BUSY, 0,
     "[H/W] The phone kept answering that it is busy!\n"
     "                     It was still working on something else for longer than the COM read "
     "time-out.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Wait until the phone has finished, then try again.\n"
     "                     2. If it stays busy, restart the phone.",
     nullptr},
    {S_BROM_DOWNLOAD_DA_FAIL, 0,
     "[H/W] Failed to download DA to baseband chip's internal SRAM or external RAM! Possible "
     "reasons:\n"
     "                      1. There's an UART communication problem between Kestrin and BootROM.\n"
     "                      2. Target might be shutdown unexpectedly.\n"
     "                      \n"
     "                      [ACTION]\n"
     "                      1. Try again.\n"
     "                      2. Proceed H/W checking in download cable and target side UART path.\n"
     "                      3. Monitor if power-drop occured in target side.",
     nullptr},
    {S_BROM_START_CMD_FAIL, 0,
     "[KOLM] Can not pass bootrom start command! Possibly target power up too early.", nullptr},
    {S_BROM_START_CMD_TIMEOUT, 0, "[KOLM] BootROM start command timeout!", nullptr},
    {S_BROM_DOWNLOAD_DA_TO_SRAM_FAIL, 0,
     "[H/W] Failed to download DA to baseband chip's internal SRAM!\n"
     "                     Possible reasons:\n"
     "                     1. There's an UART communication problem between Kestrin and BootROM.\n"
     "                     2. The DA file is not the one for this baseband chip.\n"
     "                     3. Target might be shutdown unexpectedly.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. Please check the DA file is the one for this baseband chip.\n"
     "                     3. Proceed H/W checking in download cable and target side UART path.",
     nullptr},
    {S_BROM_BB_CHIP_MISMATCH, 0,
     "[H/W] Target baseband chip is inconsistent with bin files!\n"
     "                     The BootROM reported a baseband chip other than the one this load is "
     "built for.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please select the load built for this phone's baseband chip.\n"
     "                     2. If the chip type is chosen by hand, choose the phone's chip type or "
     "auto detection.",
     nullptr},
    {S_BROM_HW_VERSION_FAIL, 0,
     "[H/W] Failed to get target baseband chip H/W version!\n"
     "                     Possible reasons:\n"
     "                     1. The BootROM did not answer the version query in time.\n"
     "                     2. There's an UART communication problem between Kestrin and BootROM.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. Proceed H/W checking in download cable and target side UART path.",
     nullptr},
    {S_BROM_SPEEDUP_BAUDRATE_FAIL, 0,
     "[H/W] Pass start command of BootROM, but failed to multiple BootROM baudrate!\n"
     "                     Possible reasons:\n"
     "                     1. There's an UART communication problem between Kestrin and BootROM.\n"
     "                     2. Target might be shutdown unexpectedly.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. If the problem still exists. Disable \"Options\"->\"Transmission "
     "option\"->\"Speed-Up BootROM baudrate\"\n"
     "                        in advance mode (CTRL+ALT+V) then try again.\n"
     "                     3. Proceed H/W checking in download cable and target side UART path.\n"
     "                     4. Monitor if power-drop occured in target side.",
     nullptr},
    {S_BROM_SPEEDUP_BAUDRATE_SYNC_FAIL, 0,
     "[H/W] Pass start command of BootROM, but failed to multiple BootROM baudrate!\n"
     "                     Possible reasons:\n"
     "                     1. There's an UART communication problem between Kestrin and BootROM.\n"
     "                     2. Target might be shutdown unexpectedly.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. If the problem still exists. Disable \"Options\"->\"Transmission "
     "option\"->\"Speed-Up BootROM baudrate\"\n"
     "                        in advance mode (CTRL+ALT+V) then try again.\n"
     "                     3. Proceed H/W checking in download cable and target side UART path.\n"
     "                     4. Monitor if power-drop occured in target side.",
     nullptr},
    {S_BROM_MULTI_BIN_TOO_MANY, 0,
     "[OMBRA] The number of Multi-Bin files is more than 10!\n"
     "                     Please don't build more than 10 binary files.",
     nullptr},
    {S_BROM_JUMP_TO_BL_FAIL, 0,
     "[Secure USB DL] BootRom jump to bootloader failed when secure USB download\n", nullptr},
    {S_BROM_EPP_FAIL, 0,
     "[EPP] Kestrin environment preparation failed\n"
     "                     The DA could not prepare the phone's RAM and clocks for the download.\n"
     "                     Possible reasons:\n"
     "                     1. The EMI setting of this load does not fit the phone's external RAM.\n"
     "                     2. Target might be shutdown unexpectedly.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please check the load is built for this phone's memory.\n"
     "                     2. Try again.",
     nullptr},
    {S_RAM_INT_NOT_FOUND, 0,
     "[H/W] DA didn't detect internal RAM! Possible reasons:\n"
     "                     1. The baseband chip is not the one the DA is built for.\n"
     "                     2. Target might be shutdown unexpectedly.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please check the DA file is the one for this baseband chip.\n"
     "                     2. Proceed H/W checking of the baseband chip's power and clock.\n"
     "                     3. On a virtual handset, check the memories listed in its handset.ini "
     "profile.",
     nullptr},
    {S_RAM_EXT_NOT_FOUND, 0,
     "[H/W] DA didn't detect external RAM! Possible reasons:\n"
     "                     1. The EMI setting of this load does not fit the phone's external RAM.\n"
     "                     2. The external RAM is not soldered well (SMT issue).\n"
     "                     3. The power supply of the external RAM is unstable.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please check the load is built for this phone's memory.\n"
     "                     2. Proceed H/W checking of the external RAM and its power.\n"
     "                     3. On a virtual handset, check the memories listed in its handset.ini "
     "profile.",
     nullptr},
    {S_RAM_NO_EMI_SETTING, 0,
     "[OMBRA] The load holds no EMI setting for the external RAM!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please select a load whose scatter file carries the EMI setting of this "
     "phone's RAM,\n"
     "                     or give the EMI values by hand.",
     nullptr},
    {S_RAM_DRAM_UNSUPPORTED, 0, "[H/W] The handset doesn't support DRAM. Please ask for help.",
     nullptr},
    {S_RAM_DATA_FLOATING, 0,
     "[H/W] DA detects that DRAM is floating! Possible reasons:\n"
     "                     1. The data pins of the DRAM are not connected (SMT issue).\n"
     "                     2. The EMI setting of this load does not fit the phone's DRAM.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Proceed H/W checking of the DRAM's soldering and power.\n"
     "                     2. Please check the load is built for this phone's memory.",
     nullptr},
    {S_RAM_NOT_ACCESSIBLE, 0,
     "[H/W] DA detects that RAM is un-accessable. It maybe a SMT issue. Please ask for help.",
     nullptr},
    {S_RAM_ACCESS_ERROR, 0, "[H/W] DA detects other access error of RAM! Please ask for help.",
     nullptr},
    {S_RAM_EXT_SRAM_DRAM_NOT_FOUND, 0,
     "[H/W] DA didn't detect external SRAM or DRAM on the phone.Possible reasons:\n"
     "                     1. There is no external RAM on the phone.\n"
     "                     2. The EMI setting of this load does not fit the phone's external RAM.\n"
     "                     3. The external RAM is not soldered well (SMT issue).\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please check the load is built for this phone's memory.\n"
     "                     2. Proceed H/W checking of the external RAM and its power.\n"
     "                     3. On a virtual handset, check the memories listed in its handset.ini "
     "profile.",
     nullptr},
    {S_NOR_TYPE_UNSUPPORTED, 0,
     "[User] Unsupported NOR Flash type!\n"
     "                     The DA read a NOR Flash ID that is not in its flash table.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please use the DA file that comes with the latest Kestrin.\n"
     "                     2. If the problem still exists, press CTRL+ALT+T to turn on debug log,\n"
     "                        reproduce it again and ask for help with the flash ID in the log.",
     nullptr},
    {S_NAND_TYPE_UNSUPPORTED, 0,
     "[User] Unsupported NAND/eMMC Flash type!\n"
     "                     The DA read a NAND/eMMC Flash ID that is not in its flash table.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please use the DA file that comes with the latest Kestrin.\n"
     "                     2. If the problem still exists, press CTRL+ALT+T to turn on debug log,\n"
     "                        reproduce it again and ask for help with the flash ID in the log.",
     nullptr},
    {S_NOR_NOT_FOUND, 0,
     "[H/W] DA didn't detect NOR Flash on the phone. Possible reasons:\n"
     "                     1. There is no NOR Flash on the phone, or the phone boots from "
     "NAND/eMMC Flash.\n"
     "                     2. The NOR Flash is not soldered well (SMT issue).\n"
     "                     3. The power supply of the flash is unstable.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please check the load is built for this phone's flash type.\n"
     "                     2. Proceed H/W checking of the flash and its power.\n"
     "                     3. On a virtual handset, check the memories listed in its handset.ini "
     "profile.",
     nullptr},
    {S_NAND_NOT_FOUND, 0,
     "[H/W] DA didn't detect NAND/eMMC Flash on the phone.Possible reasons:\n"
     "                     1. There is no NAND/eMMC Flash on the phone, or the phone boots from "
     "NOR Flash.\n"
     "                     2. The NAND/eMMC Flash is not soldered well (SMT issue).\n"
     "                     3. The power supply of the flash is unstable.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please check the load is built for this phone's flash type.\n"
     "                     2. Proceed H/W checking of the flash and its power.\n"
     "                     3. On a virtual handset, check the memories listed in its handset.ini "
     "profile.",
     nullptr},
    {S_DA_SOC_CHECK_FAIL, 0, "[User] Failed to run SOC verification!", nullptr},
    {S_NOR_PROGRAM_FAIL, 0,
     "[H/W] DA fails to program NOR Flash! Possible reasons:\n"
     "                     1. The area was not erased before it was programmed.\n"
     "                     2. The flash is write-protected or worn out.\n"
     "                     3. The power supply of the flash is unstable.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. Format the flash, then download again.\n"
     "                     3. Proceed H/W checking of the flash and its power.",
     nullptr},
    {S_NOR_ERASE_FAIL, 0,
     "[H/W] DA fails to erase NOR Flash! Possible reasons:\n"
     "                     1. The sector is write-protected.\n"
     "                     2. The flash is worn out.\n"
     "                     3. Vpp or the power supply of the flash is unstable.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. Proceed H/W checking of the flash and its power.",
     nullptr},
    {S_NAND_PAGE_PROGRAM_FAIL, 0,
     "[H/W] DA fails to page-program NAND/eMMC Flash! Possible reasons:\n"
     "                     1. The block went bad and is not marked as bad yet.\n"
     "                     2. The power supply of the flash is unstable.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. Format the flash, then download again.\n"
     "                     3. Proceed H/W checking of the flash and its power.",
     nullptr},
    {S_NAND_SPARE_PROGRAM_FAIL, 0,
     "[H/W] DA fails to spare-program NAND/eMMC Flash! Possible reasons:\n"
     "                     1. The block went bad and is not marked as bad yet.\n"
     "                     2. The power supply of the flash is unstable.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. Format the flash, then download again.\n"
     "                     3. Proceed H/W checking of the flash and its power.",
     nullptr},
    {S_NAND_ERASE_UNSTABLE, 0,
     "[H/W] Data of the block is unstable after erasing NAND/eMMC Flash.!\n"
     "                     The DA read back bytes other than 0xFF from an erased block.\n"
     "                     Possible reasons:\n"
     "                     1. The block is worn out.\n"
     "                     2. The power supply of the flash is unstable.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. Format the flash, then download again.\n"
     "                     3. If the problem still exists, proceed H/W checking of the flash.",
     nullptr},
    {S_NOR_ERASE_UNSTABLE, 0,
     "[H/W] Data of the block is unstable after erasing NOR Flash.!\n"
     "                     The DA read back bytes other than 0xFF from an erased sector.\n"
     "                     Possible reasons:\n"
     "                     1. The sector is worn out.\n"
     "                     2. Vpp or the power supply of the flash is unstable.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. If the problem still exists, proceed H/W checking of the flash.",
     nullptr},
    {S_NOR_VPP_OUT_OF_RANGE, 0,
     "[H/W] Vpp is out of working range for NOR Flash! Please ask for help.", nullptr},
    {S_NOR_ERASE_ADDR_INVALID, 0,
     "[User] An invalid begging address is given for erase operation on NOR Flash.\n"
     "                     The address lies outside the NOR Flash of the phone or not on a sector "
     "boundary.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please check the format range in the format options, then try again.",
     nullptr},
    {S_NOR_READ_ADDR_INVALID, 0,
     "[User] An invalid begging address is given for read operation on NOR Flash.\n"
     "                     The address lies outside the NOR Flash of the phone.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please check the read-back address in the read-back list, then try "
     "again.",
     nullptr},
    {S_NOR_PROGRAM_ADDR_INVALID, 0,
     "[User] An invalid begging address is given for program operation on NOR Flash.\n"
     "                     The region address of an image lies outside the NOR Flash of the "
     "phone.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please check the load is built for this phone's flash size.",
     nullptr},
    {S_DA_MEM_CMD_BEGIN_ADDR_INVALID, 0,
     "[User] Failed to run DA_MEM_CMD command!\n"
     "                     The begin address of the memory command lies outside the phone's "
     "memory.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please check the address of the operation, then try again.",
     nullptr},
    {S_DA_MEM_CMD_LENGTH_INVALID, 0,
     "[User] Failed to run DA_MEM_CMD command!\n"
     "                     The length of the memory command runs past the end of the phone's "
     "memory.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please check the length of the operation, then try again.",
     nullptr},
    {S_DA_MEM_CMD_WRITE_FAIL, 0,
     "[User] Failed to run DA_MEM_CMD command!\n"
     "                     The DA could not write the data of the memory command into the phone's "
     "memory.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. Format the area first, then try again.",
     nullptr},
    {S_NAND_BL_NOT_FOUND, 0,
     "[User] BootLoader doesn't exist on NAND/eMMC flash! Please download BootLoader first!",
     nullptr},
    {S_NAND_NO_GOOD_BLOCK, 0, "[H/W] There doesn't exist any good block on NAND/eMMC Flash!",
     nullptr},
    {S_NAND_BL_TOO_LARGE, 0,
     "[OMBRA] Boot Loader Image is more than 7 blocks on NAND/eMMC Flash!\n"
     "                     The boot loader area of NAND/eMMC Flash holds at most 7 blocks; this "
     "image needs more.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please select a Boot Loader Image that fits in 7 blocks, or ask for "
     "help.",
     nullptr},
    {S_FLASH_OMBRA_AND_SEC_RO_NOT_FOUND, 0,
     "[User] There doesn't exist OMBRA code and SEC_RO (option) on the flash.\n"
     "                     This operation needs a phone that has been downloaded once.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please download the whole load first, then try again.",
     nullptr},
    {S_FLASH_OMBRA_NOT_FOUND, 0,
     "[User] There doesn't exist OMBRA code on the flash.\n"
     "                     This operation needs a phone that has been downloaded once.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please download the OMBRA code first, then try again.",
     nullptr},
    {S_FLASH_SEC_RO_NOT_FOUND, 0,
     "[User] There doesn't exist SEC_RO (option) on the flash.\n"
     "                     The phone's flash has no SEC_RO to update.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please download a load that contains SEC_RO first, then try again.",
     nullptr},
    {S_KOLM_TOO_OLD_FOR_BB_CHIP, 0,
     "[User] KOLM DLL is too old to support this baseband chip on the phone!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please upgrade to the latest Kestrin then try again.",
     nullptr},
    {S_FLASH_FAT_NOT_FOUND, 0, "[User] FAT doesn't exist on the phone!", nullptr},
    {S_RAM_EXT_SRAM_NOT_FOUND, 0,
     "[H/W] DA didn't detect external SRAM on the phone! Please ask for help.", nullptr},
    {S_RAM_EXT_DRAM_NOT_FOUND, 0,
     "[H/W] DA didn't detect external DRAM on the phone! Please ask for help.", nullptr},
    {S_MEMTEST_PIN_STUCK_LOW, 0,
     "[H/W] DA detects that a pin is always low on the phone while memory test! Please ask for "
     "help.",
     nullptr},
    {S_MEMTEST_PIN_STUCK_HIGH, 0,
     "[H/W] DA detects that a pin is always high on the phone while memory test! Please ask for "
     "help.",
     nullptr},
    {S_MEMTEST_PIN_SHORT, 0,
     "[H/W] DA detects that two pin is short on the phone while memory test! Please ask for help.",
     nullptr},
    {S_MEMTEST_BUS_ERROR, 0,
     "[H/W] DA detects bus error on the phone while memory test! Please ask for help.", nullptr},
    {S_MEMTEST_ADDR_NOT_2BYTE_ALIGNED, 0,
     "[User] Input address is not 2-Byte aligned while memory test!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please give a begin address that is a multiple of 2 for the memory "
     "test.",
     nullptr},
    {S_MEMTEST_ADDR_NOT_4BYTE_ALIGNED, 0,
     "[User] Input address is not 4-Byte aligned while memory test!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please give a begin address that is a multiple of 4 for the memory "
     "test.",
     nullptr},
    {S_MEMTEST_SIZE_NOT_2BYTE_ALIGNED, 0,
     "[User] Input size is not 2-Byte aligned while memory test!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please give a size that is a multiple of 2 for the memory test.",
     nullptr},
    {S_MEMTEST_SIZE_NOT_4BYTE_ALIGNED, 0,
     "[User] Input size is not 4-Byte aligned while memory test!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please give a size that is a multiple of 4 for the memory test.",
     nullptr},
    {S_MEMTEST_PATTERN_FAIL, 0,
     "[H/W] DA detects error on the phone while memory test with dedicated pattern! Please ask for "
     "help.",
     nullptr},
    {S_MEMTEST_INC_PATTERN_FAIL, 0,
     "[H/W] DA detects error on the phone while memory test with incremental pattern! Please ask "
     "for help.",
     nullptr},
    {S_MEMTEST_DEC_PATTERN_FAIL, 0,
     "[H/W] DA detects error on the phone while memory test with decremental pattern! Please ask "
     "for help.",
     nullptr},
    {S_NAND_BLOCK0_BAD, 0,
     "[H/W] DA detects Block 0 of NAND/eMMC Flash is bad! Please ask for help.", nullptr},
    {S_MBA_NOT_IN_TARGET, 0,
     "[MBA] There is not MBA OMBRA in target. Cannot update resource bin to it \n"
     "                     The phone's flash holds an OMBRA load without MBA resources.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please download the whole MBA load once, then update the resource bin.",
     nullptr},
    {S_MBA_PROJECT_ID_MISMATCH, 0,
     "[MBA] Project ID in updated MBA resource binary is not match with Target \n"
     "                     The resource binary belongs to another project than the OMBRA load on "
     "the phone.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please select the resource binary built for this phone's load.",
     nullptr},
    {S_MBA_RESOURCE_NOT_IN_TARGET, 0,
     "[MBA] The updated resource bin type or information is not found in Target \n"
     "                     The OMBRA load on the phone has no resource of this type.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please select the resource binary built for this phone's load, or "
     "download the whole load.",
     nullptr},
    {S_MBA_RESOURCE_TOO_LARGE, 0,
     "[MBA] The file size of updated resource binary is exceed the reserved space in Target \n"
     "                     The resource binary is larger than the space the load on the phone "
     "reserves for it.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please download the whole load again, so that the space is laid out "
     "anew.",
     nullptr},
    {S_BL_ARM_PAIRED_VERSION_MISMATCH, S_BL_EXT_PAIRED_VERSION_MISMATCH,
     "[User] The load's PAIRED_VERSION is not match with target's. \n"
     "                     The boot loader on the phone accepts only a load of its own paired "
     "version.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please select a load with the same PAIRED_VERSION as the phone's "
     "boot loader.\n"
     "                     2. Or download the boot loader of this load together with it.",
     nullptr},
    {S_BL_ARM_FEATURE_COMBINATION_MISMATCH, S_BL_EXT_FEATURE_COMBINATION_MISMATCH,
     "[User] The load's BL_FEATURE_COMBINATION is not match with target's. \n"
     "                     The boot loader on the phone accepts only a load of its own feature "
     "combination.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please select a load with the same BL_FEATURE_COMBINATION as the "
     "phone's boot loader.\n"
     "                     2. Or download the boot loader of this load together with it.",
     nullptr},
    {S_BL_ARM_FEATURE_AND_PAIRED_VERSION_MISMATCH, S_BL_EXT_FEATURE_AND_PAIRED_VERSION_MISMATCH,
     "[User] The load's BL_FEATURE_COMBINATION & PAIRED_VERSION is not match with target's. \n"
     "                     The boot loader on the phone accepts only a load of its own feature "
     "combination and paired version.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please select a load built for the phone's boot loader.\n"
     "                     2. Or download the boot loader of this load together with it.",
     nullptr},
    {S_DA_ILB_VERSION_INVALID, 0, "DA version info int temp ILB is not correctl!", nullptr},
    {S_NAND_NOT_ENOUGH_GOOD_BLOCKS, 0, "",
     "\n"
     "  1. If the error always happen on at least two phones, please contact the load provider.\n"
     "     The load's configuration might need to be reviewed. \n"
     "  2. If the error only happen on some phones randomly, please contact the hardware "
     "provider.\n"
     "     Some phone's NAND/eMMC Flash might not have enough good blocks for Code Image "
     "Download."},
    {S_CBR_VERSION_MISMATCH, 0,
     "The target side of the CBR version is incosistent with the OMBRA load.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please download the whole load, CBR region included, then try again.",
     nullptr},
    {S_CBR_VERSION_UNSUPPORTED, 0,
     "The CBR version could not be used in PCT serial flash. Please use the latest OMBRA load\n",
     nullptr},
    {S_BL_TARGET_VERSION_NOT_FOUND, 0,
     "[User] There is not BL_FEATURE_COMBINATION & PAIRED_VERSION in target. (Empty flash) \n"
     "                     The phone's flash holds no boot loader to compare this load with.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please download the boot loader together with the load.",
     nullptr},
    {S_FLASH_SECOND_BOOT_HEADER, 0, "",
     "\n"
     "Target has at least two flash devices. \n"
     " DA found that one of the flash devices has bootable header block. \n"
     " Please format the device with header block before download. \n"
     " For NOR/SF/NAND: please perform Total Format.\n"
     " For EMMC: please perform Manual Format on BP1 only."},
    {S_DA_USB_2_0_UNSUPPORTED, 0, "[H/W] The target is not support USB 2.0 Connection", nullptr},
    {S_DA_FEATURE_UNSUPPORTED, 0,
     "[DA] DA is not support some feature or function in this target platform \n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please use the DA file that comes with the latest Kestrin.\n"
     "                     2. Or turn off the option that needs this function, then try again.",
     nullptr},
    {S_MBA_RESOURCE_COUNT_MISMATCH, 0,
     "[MBA] Update MBA resource bin number is not match with Target's resource bin number\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please select all the resource bins of this load, or download the whole "
     "load.",
     nullptr},
    {S_MBA_GFH_NOT_FOUND, 0, "[MBA SV5] Cannot find the GFH in MBA resource bin in target flash ",
     nullptr},
    {S_MBA_RESOURCE_VERSION_MISMATCH, 0,
     "[MBA] Resource version in updated MBA resource binary is not match with Target \n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please select the resource binary built for this phone's load.",
     nullptr},
    {S_FLASH_CONTENT_ABNORMAL, 0,
     "[Flash] The original content in handset is abnormal. Please total format flash before full "
     "download. \n"
     "                     Note: Total Format erases the calibration and SDS data in flash too.\n"
     "                     Back them up first if you need them.",
     nullptr},
    {S_DA_NO_RESPONSE, 0,
     "DA didn't send response data to Kestrin! \n"
     "                       If this is secrue-usb end-user download, please check DA is built "
     "correctly.",
     nullptr},
    {S_DA_SYNC_FAIL, 0, "[User] Failed to syn with DA! It is possible to download an illegal DA.",
     nullptr},
    {S_DA_VERSION_INVALID, 0, "[User] DA version is incorrect!", nullptr},
    {S_DA_INIT_SYNC_FAIL, 0, "Failed to send sync data to DA in initialization stage!", nullptr},
    {S_DA_CHANGE_BAUDRATE_FAIL, 0, "Failed to change baudrate to %d.", nullptr},
    {S_DA_MEM_CMD_FAIL, 0,
     "Failed to run DA_MEM_CMD command! It is possibly caused by the following reasons.\n"
     "                     1. The address or length of the operation lies outside the phone's "
     "memory.\n"
     "                     2. The DA did not answer the command in time.\n"
     "                     3. There's an UART communication problem between Kestrin and DA.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please check the address and length of the operation.\n"
     "                     2. Try again.",
     nullptr},
    {S_DA_DOWNLOAD_FAIL, 0,
     "Failed to download bin to flash! Please press CTRL+ALT+T to turn on debug log, then "
     "reproduce it again!\n"
     "                      C:\\KOLM_DLL.log would be created and record more detail information.",
     nullptr},
    {S_DA_READBACK_FAIL, 0,
     "Failed to readback data from flash! Please press CTRL+ALT+T to turn on debug log, then "
     "reproduce again!\n"
     "                      C:\\KOLM_DLL.log would be created and record more detail information.",
     nullptr},
    {S_DA_FORMAT_FAIL, 0,
     "Failed to format this flash! It is possibly caused by given a wrong format range, please "
     "check your format settings again.",
     nullptr},
    {S_DA_FINISH_CMD_FAIL, 0, "Failed to run DA_FINISH_CMD command!", nullptr},
    {S_DA_ABORTED_BY_TARGET, 0,
     "[DA] The DA gave the operation up on its own!\n"
     "                     Nobody pressed stop: the phone ended the operation before it was done.\n"
     "                     Possible reasons:\n"
     "                     1. The phone ran out of power or time.\n"
     "                     2. The phone was asked for something else while it worked.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Check the phone's power.\n"
     "                     2. Try again.",
     nullptr},
    {S_DA_DOWNLOAD_BL_FAIL, 0, "Failed to download BootLoader to NAND/eMMC flash!", nullptr},
    {S_DA_DOWNLOAD_IMAGE_FAIL, 0, "Failed to download Image(s) to NAND/eMMC flash!", nullptr},
    {S_RB_ADDR_NOT_PAGE_ALIGNED, 0,
     "[User] The begging address of read-back operation is not page-aligned on NAND/eMMC Flash!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please give a read-back address that is a multiple of the flash's page "
     "size.",
     nullptr},
    {S_RB_LENGTH_NOT_PAGE_ALIGNED, 0,
     "[User] The length of read-back operation is not page-aligned on NAND/eMMC Flash!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please give a read-back length that is a multiple of the flash's page "
     "size.",
     nullptr},
    {S_FILE_NAME_INVALID, 0, "[User] The used filename is valid! Please check if your file exists.",
     nullptr},
    {S_FILE_NAME_TOO_LONG, 0,
     "[User] The length of used filename is too long! Please check \n"
     "                     the full path of the file: it is longer than the library can keep.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please move the file to a folder with a shorter path, then try again.",
     nullptr},
    {S_OTP_ADDR_NOT_WORD_ALIGNED, 0,
     "[User] The address given of OTP operation is not word-aligned! \n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please give an OTP address that is a multiple of 4.",
     nullptr},
    {S_OTP_LENGTH_NOT_WORD_ALIGNED, 0,
     "[User] The length given of OTP operation is not word-aligned! \n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please give an OTP length that is a multiple of 4.",
     nullptr},
    {S_OTP_ADDR_OUT_OF_RANGE, 0,
     "[User] The address given of OTP operation is out of range! \n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please check the OTP size of this phone and give an address inside it.",
     nullptr},
    {S_NFB_ROM_FILE_TOO_SMALL, 0,
     "[OMBRA] The size of E-NFB Rom file is smaller than that described \n"
     "                     in the scatter file! Please check the ROM files of this load.",
     nullptr},
    {S_OMBRA_GFH_PARSE_FAIL, 0,
     "[OMBRA] Parsing GFH info from OMBRA bin failed \n"
     "                     The header of the OMBRA binary file is missing or broken.\n"
     "                     Please check the ROM files of this load, or ask for help.",
     nullptr},
    {S_CBR_GFH_PARSE_FAIL, 0,
     "[OMBRA] Failed to parsing GFH CBR info from Customized bin in CBR region\n"
     "                     Please check the customized bin of the CBR region, or ask for help.",
     nullptr},
    {S_CBR_RECORD_INDEX_INVALID, 0,
     "[OMBRA] The CBR record index in GFH_CBR_INFO of CBR binary is invalid\n"
     "                     Please check the customized bin of the CBR region, or ask for help.",
     nullptr},
    {S_CBR_DOWNLOAD_FAIL, 0,
     "Failed to download CBR bin to flash! Please press CTRL+ALT+T to turn on debug log, then "
     "reproduce it again!\n"
     "                      C:\\KOLM_DLL.log would be created and record more detail information.",
     nullptr},
    {S_CBR_READBACK_FAIL, 0,
     "Failed to readback CBR bin from flash! Please press CTRL+ALT+T to turn on debug log, then "
     "reproduce it again!\n"
     "                      C:\\KOLM_DLL.log would be created and record more detail information.",
     nullptr},
    {S_CBR_FILE_TYPE_INVALID, 0,
     "[OMBRA] The file type in GFH_FILE_INFO of CBR binary is invalid, the value is not in "
     "customized range\n"
     "                     Please check the customized bin of the CBR region, or ask for help.",
     nullptr},
    {S_COM_USB_SPEEDUP_FAIL, 0,
     "[COM] Auto speedup USB comport from 1.1 to 2.1 failed Please press CTRL+ALT+T to turn on "
     "debug log, then reproduce it again!\n"
     "                      C:\\KOLM_DLL.log would be created and record more detail information.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Try again.\n"
     "                     2. If the problem still exists, download through the USB 1.1 COM port.",
     nullptr},
    {S_SEC_USB_BOOT_REGION_FORBIDDEN, 0,
     "[User] You can not download ARM_BL or other boot region binary when secure usb download "
     "mode\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please uncheck the boot region binaries in the download list, then try "
     "again.",
     nullptr},
    {S_SEC_USB_CONTROL_BLOCK_FORBIDDEN, 0,
     "[User] You can not download binary in control block region when secure usb download mode\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please uncheck the control block binaries in the download list, then "
     "try again.",
     nullptr},
    {S_COM_USB_PORT_NUMBER_TOO_LARGE, 0,
     "[COM] USB 1.1 COM port number is larger than 255, It's not support to transform this number "
     "to USB 2.0\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please give the USB 1.1 COM port a number of 255 or below, then try "
     "again.",
     nullptr},
    {S_OMBRA_CFG_FILE_INVALID, 0,
     "[SV5 OMBRA] .cfg file in OMBRA binary folder is invalid\n"
     "                     Please check the .cfg file that comes with the load, or ask for help.",
     nullptr},
    {S_SEC_USB_EXT_BL_FORBIDDEN, 0,
     "[User] You can not download EXT_BOOTLOADER which not support bl self-update when secure usb "
     "download mode\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please uncheck EXT_BOOTLOADER in the download list, then try again.",
     nullptr},
    {S_BL_USB_BOOT_REGION_FORBIDDEN, 0,
     "[User] You can not download ARM_BL or other boot region binary when bootloader usb download "
     "mode\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please uncheck the boot region binaries in the download list, then try "
     "again.",
     nullptr},
    {S_BL_USB_EXT_BL_FORBIDDEN, 0,
     "[User] You can not download EXT_BOOTLOADER which not support bl self-update when bootloader "
     "usb download mode\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please uncheck EXT_BOOTLOADER in the download list, then try again.",
     nullptr},
    {S_OMBRA_DATA_CORRUPT, 0,
     "[OMBRA] OMBRA data is corrupt\n"
     "                     The OMBRA binary file does not pass its own check.\n"
     "                     Please copy the load again, or ask for help.",
     nullptr},
    {S_PMT_CHANGED_DOWNLOAD_ALL, 0,
     "[User] Must download all the bins when the partition information is changed\n"
     "                     The partition information of this load differs from that on the phone.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please check every entry of the download list, then try again.",
     nullptr},
    {S_PMT_LAST_PARTITION_SIZE_INVALID, 0,
     "[User] The PMT is exsisted, but the size of last partition must be zero. The partition "
     "information maybe corrupted\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please format the flash, then download the whole load.",
     nullptr},
    {S_PMT_MISMATCH, 0,
     "[User] The PMT is exsisted in target, but it doesn't match the PMT to be downloaded\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Please select the load whose partition information matches the "
     "phone.\n"
     "                     2. Or download all the bins, so that the new partition information is "
     "written.",
     nullptr},
    {S_NVRAM_SIZE_MISMATCH, 0,
     "[User] The NVRAM size on target doesn't match the new NVRAM partition size.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please back up the NVRAM partition, download all the bins, then restore "
     "it.",
     nullptr},
    {S_NVRAM_LINUX_IMAGES_IN_TARGET, 0,
     "[User] User want to download a OMBRA/TARSK load, but your target flash contain Linux "
     "images.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please format the flash first if you really want to replace the Linux "
     "images.",
     nullptr},
    {S_NVRAM_BACKUP_FILE_EXISTS, 0,
     "[User] User wants to backup linux NVRAM partition, but the same backup file path exists in "
     "your PC.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please move or delete the old backup file, then try again.",
     nullptr},
    {S_NVRAM_RESTORE_FILE_NOT_FOUND, 0,
     "[User] User wants to restore linux NVRAM partition, but the restore file doesn't exist in "
     "the \"\\backup\" folder.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please back up the phone first, then try again.",
     nullptr},
    {S_NVRAM_PARTITION_CHANGED, 0,
     "[User] The linux NVRAM partition will be changed.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please back up the NVRAM partition before the download if you want to "
     "keep its data.",
     nullptr},
    {S_NVRAM_CRC_RECORD_OPEN_FAIL, 0,
     "[User] Cannot open the CRC record of the restored file. \n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please check that the backup folder holds the CRC record beside the "
     "restored file.",
     nullptr},
    {S_NVRAM_CRC_CHECK_FAIL, 0,
     "[User] The CRC check failed. \n"
     "                     The restored file does not match the CRC recorded when it was backed "
     "up.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please back up the phone again, then restore from the new backup.",
     nullptr},
    {S_AUTH_FILE_REQUIRED, 0,
     "[User] This is a secure Base-band Chip! Please select the authentication file first.",
     nullptr},
    {S_AUTH_FILE_INVALID, 0,
     "[User] This is an invalid authentication file with wrong format! Please ask for help.",
     nullptr},
    {S_DA_INVALID_FORMAT, 0,
     "[User] This is an invalid DA file with wrong format! Please ask for help.", nullptr},
    {S_KOLM_BUSY, 0,
     "[KOLM] Program is busy! Another operation holds the library.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Wait until the operation under way has ended, then try again.",
     nullptr},
    {S_DL_FILE_CHANGED, 0,
     "[User] A file changed after it was loaded!\n"
     "                     The DA, scatter or ROM file on the disk is no longer the one that was "
     "loaded.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Please load the file again, then try again.",
     nullptr},
    {S_DL_FILE_NOT_LOADED, 0,
     "There is file not loaded yet!\n"
     "                     1. Please check if the DA path is correct.\n"
     "                     2. Please check if all the ROM files exist.\n"
     "                     3. Please check if the scatter file description is sync with the exist "
     "ROM files.",
     nullptr},
    {S_DL_LIST_EMPTY, S_RB_LIST_EMPTY,
     "Download or Readback list is empty or all disabled!\n"
     "                     Please select at least one entry.",
     nullptr},
    {S_SCAT_INVALID_FORMAT, 0,
     "[OMBRA] This scatter file has incorrect format! Please ask for help.", nullptr},
    {S_SCAT_ADDR_NOT_WORD_ALIGNED, 0,
     "[OMBRA] The address of some Load Region in this scatter file is\n"
     "                     not word-aligned! Please ask for help.",
     nullptr},
    {S_SCAT_OFFSET_NOT_WORD_ALIGNED, 0,
     "[OMBRA] The offset of some Load Region in this scatter file is\n"
     "                     not word-aligned! Please ask for help.",
     nullptr},
    {S_SCAT_ADDR_NOT_ASCENDING, 0,
     "[OMBRA] The addresses of all Load Region in this scatter file\n"
     "                     are not ascending in order! Please ask for help.",
     nullptr},
    {S_SCAT_JUMP_TABLE_ADDR_INVALID, 0,
     "[OMBRA] The address of jump table binary file in this scatter file\n"
     "                     is invalid! Please ask for help.",
     nullptr},
    {S_SCAT_REGIONS_OVERLAP, 0,
     "[OMBRA] the addresses of some Load Regions in this scatter file\n"
     "                     are overlapped! Please ask for help.",
     nullptr},
    {S_DL_BIN_NOT_IN_JUMP_TABLE, 0, "[DL_HANDLE] a bin file doesn't match any entry in jump table!",
     nullptr},
    {S_DL_RESOURCE_AND_JUMP_TABLE_NOT_SELECTED, 0,
     "[User] Resources and jump table are not selected to download \n"
     "                     together! Please select both of them in the download list.",
     nullptr},
    {S_DL_RESOURCE_INCOMPLETE, 0,
     "[User] Resources  you selected to download are incomplete !\n"
     "                     Please select all the resource bins of this load in the download list.",
     nullptr},
    {S_MBA_RESOURCE_INFO_INVALID, 0,
     "[MBA] Resource information is invalid in resource binary!\n"
     "                     Please check the resource binary of this load, or ask for help.",
     nullptr},
    {S_DL_JUMP_TABLE_SCATTER_MISMATCH, 0, "[DL_HANDLE] jump table is different from scatter!",
     nullptr},
    {S_DL_JUMP_TABLE_NOT_LOADED, 0,
     "[OMBRA] Jump table is not loaded yet!\n"
     "                     Please check the jump table binary file exists beside the scatter file.",
     nullptr},
    {S_SCAT_RESOURCE_ADDR_INVALID, 0,
     "[OMBRA] The address of resource binary file in this scatter file is \n"
     "                     invalid! Please ask for help.",
     nullptr},
    {S_BL_IMAGE_INFO_INVALID, 0,
     "[OMBRA] The Boot Loader Image file has invalid information in \n"
     "                     its header! Please ask for help.",
     nullptr},
    {S_BL_IMAGE_REMOTE, 0,
     "[User] Boot Loader Image file is in remote server!\n"
     "                     Please copy the load to a local folder, then load it again.",
     nullptr},
    {S_DL_LIST_SAME_FLASH_ID, 0,
     "[User] (MMAA) There are some load which have the same FlashID or BB-Chip sw version in "
     "DL_Handle_List!\n"
     "                     Each load of Multi-Load must be for another flash or baseband chip "
     "version.\n"
     "                     Please remove one of these loads.",
     nullptr},
    {S_DL_LIST_SAME_BB_CHIP_VERSION, 0,
     "[User] (MMAA) There are some load which have the same BB-Chip sw version in DL_Handle_List!\n"
     "                     Each load of Multi-Load must be for another baseband chip version.\n"
     "                     Please remove one of these loads.",
     nullptr},
    {S_DL_BB_CHIP_MISMATCH, 0,
     "[H/W] Target baseband chip is inconsistent with bin files!\n"
     "                     The BootROM reported a baseband chip other than the one this load is "
     "built for.\n"
     "                     Please select the load built for this phone's baseband chip.",
     nullptr},
    {S_AUTH_VERSION_UNSUPPORTED, 0,
     "[User] The authentication file contains an unsupported version!\n"
     "                     Please use the authentication file that comes with this load, or ask "
     "for help.",
     nullptr},
    {S_DL_PROJECT_ID_MISMATCH, 0,
     "[OMBRA] The project IDs between OMBRA code and jump table binary file are different!\n"
     "                     Please check that all the ROM files of this load come from the same "
     "build.",
     nullptr},
    {S_SCAT_OPEN_FAIL, 0,
     "[User] This scatter file cannot be opened!\n"
     "                     Please check that the file exists and can be read.",
     nullptr},
    {S_SEC_UNSECURE_OMBRA_TO_SECURE_BB, 0,
     "[User] Un-secure OMBRA cannot be downloaded into Secure BB!\n"
     "                     Please select the secure load built for this phone.",
     nullptr},
    {S_DL_RESOURCE_AND_THIRD_ROM_NOT_SELECTED, 0,
     "[User] Resources and Third-ROM are not selected to download \n"
     "                     together! Please select both of them in the download list.",
     nullptr},
    {S_SEC_UNSECURE_BL_TO_SECURE_TARGET, 0,
     "[User] Un-secure BootLoader cannot be downloaded into Secure Target!!\n"
     "                     Please select the secure BootLoader built for this phone.",
     nullptr},
    {S_BL_ARM_PAIRED_VERSION_OMBRA_MISMATCH, S_BL_EXT_PAIRED_VERSION_OMBRA_MISMATCH,
     "[User] The BL_PAIRED_VERSION isn't match between bootlaoder and OMBRA in this downloading "
     "load.\n"
     "                     Please check that the bootloader and OMBRA files come from the same "
     "build.",
     nullptr},
    {S_BL_ARM_FEATURE_COMBINATION_OMBRA_MISMATCH, S_BL_EXT_FEATURE_COMBINATION_OMBRA_MISMATCH,
     "[User] The BL_FEATURE_COMBINATION isn't match between bootlaoder and OMBRA in this "
     "downloading load.\n"
     "                     Please check that the bootloader and OMBRA files come from the same "
     "build.",
     nullptr},
    {S_ROOTCERT_FILE_INVALID, 0,
     "[User] This is an invalid RootCert file with wrong format! Please ask for help.", nullptr},
    {S_ROOTCERT_VERSION_UNSUPPORTED, 0,
     "[User] The RootCert file contains an unsupported version!\n"
     "                     Please use the RootCert file that comes with this load, or ask for "
     "help.",
     nullptr},
    {S_ROOTCERT_FILE_REQUIRED, 0,
     "[User] This is a Root Certificate enable Chip! Please select the RootCert file first.",
     nullptr},
    {S_SEC_USB_DA_NOT_ENCRYPTED, 0,
     "[User] Use unencrypted Download Agent when secure USB Download!\n"
     "                     Please select the encrypted Download Agent for secure USB Download.",
     nullptr},
    {S_SEC_NORMAL_USB_DA_ENCRYPTED, 0,
     "[User] Use encrypted Download Agent when normal USB Download!\n"
     "                     Please select the normal Download Agent for normal USB Download.",
     nullptr},
    {S_DL_COMBO_MEMORY_INFO_INVALID, 0,
     "[ComboMemory] EMI Setting or Flash IDs information error\n"
     "                     The memory table of this load is broken or lists no memory.\n"
     "                     Please check the ROM files of this load, or ask for help.",
     nullptr},
    {S_DL_PSRAM_DIDR_MISMATCH, 0,
     "[OMBRA] The PSRAM DIDR is not math with target\n"
     "                     The load is built for another PSRAM than the one on the phone.\n"
     "                     Please select the load built for this phone's memory.",
     nullptr},
    {S_DL_FAT_RANGE_MISMATCH, 0,
     "[User] FAT range mismatched between target and ROM of this downloading load!\n"
     "           Please disable the check via [Options-> FAT Range Check Before Download]\n"
     "           if you want to download the load and use [Backup and Restore] to keep important "
     "FAT data.",
     nullptr},
    {S_DL_HANDLE_VERSION_MISMATCH, 0,
     "[DL_HANDLE] Unusual ERROR : Version of DL_Handle implementation is not match with target!\n"
     "                     Please upgrade to the latest Kestrin then try again.",
     nullptr},
    {S_DL_SDS_RANGE_MISMATCH, 0,
     "[OMBRA] SDS range mismatched between target and ROM of this downloading load!\n"
     "           If you download this load to target, it may causes target's SDS corrupt.",
     "This is caused from there is Secure Data Region or Backup Region in your target and your SDS "
     "region(address) in OMBRA load is different from the target.            In order to prevent "
     "user and customer erase the important calibration data and secure data in these regions, "
     "tool will stop user download and pop-up warning message to remind user.            If you "
     "make sure that you don't want to keep the data, please use \"Total format\" and Re-Download "
     "again"},
    {S_DL_SDS_RANGE_MISSING, 0,
     "This is caused from there is Secure Data Region or Backup Region in your target and your "
     "OMBRA load doesn't contain this information.            In order to prevent user and "
     "customer erase the important calibration data and secure data in these regions, tool will "
     "stop user download and pop-up warning message to remind user.            If you make sure "
     "that you don't want to keep the data, please use \"Total format\" and Re-Download again",
     nullptr},
    {S_DL_FLASH_DEVICE_TYPE_MISMATCH, 0,
     "[OMBRA] There is some rom image's flash device type is not align with each others!\n"
     "                     Please check that all the ROM files of this load come from the same "
     "build.",
     nullptr},
    {S_DL_DUALMAP_DSP_BL_MISMATCH, 0,
     "[OMBRA] The DUALMAP_DSP_BL file is not match with DSP_ROM file!\n"
     "                     Please check that both files come from the same build.",
     nullptr},
    {S_DL_FEATURE_UNSUPPORTED, 0,
     "[OMBRA] There is some feature in this load which is not support in this version of Kestrin "
     "now!\n"
     "                     Please upgrade to the latest Kestrin then try again.",
     nullptr},
    {S_DL_MAIN_CODE_NOT_SELECTED, 0,
     "[User] OMBRA main code binary are not selected to download together !\n"
     "                     Please select all the main code binaries in the download list.",
     nullptr},
    {S_DL_MBA_RESOURCE_NOT_SELECTED, 0,
     "[User][MBA] Resource bin are not all selected to download with OMBRA main code together !\n"
     "                     Please select all the resource bins in the download list.",
     nullptr},
    {S_DL_FACTORY_ROM_MISMATCH, 0,
     "[OMBRA] The information in FACTORY_ROM is not align ROM !\n"
     "                     Please check that FACTORY_ROM comes from the same build as ROM.",
     nullptr},
    {S_SEC_NORMAL_USB_OMBRA_ENCRYPTED, 0,
     "[User] Cannot download the encrypted OMBRA load by Normal USB download!\n"
     "                     Please use secure USB download for an encrypted load.",
     nullptr},
    {S_DL_FLASH_ID_MISMATCH, 0,
     "[OMBRA][SingleMemory] The flash ID of OMBRA bin is not match to target phone's flash!\n"
     "                     Please select the load built for this phone's flash.",
     nullptr},
    {S_CFG_FLASH_ID_MISMATCH, 0,
     "[.CFG file] The Config file's Flash ID are not match with OMBRA bin!\n"
     "                     Please check that the Config file comes from the same build as the "
     "OMBRA bin.",
     nullptr},
    {S_CFG_EMI_SETTING_MISMATCH, 0,
     "[.CFG file] The Config file's EMI setting are not match with OMBRA bin!\n"
     "                     Please check that the Config file comes from the same build as the "
     "OMBRA bin.",
     nullptr},
    {S_MBA_RESOURCE_OMBRA_VERSION_MISMATCH, 0,
     "[User][MBA] The version of resource binary is not match with OMBRA (ROM) bin!\n"
     "                     Please check that the resource binary comes from the same build as the "
     "OMBRA bin.",
     nullptr},
    {S_BL_FEATURE_COMBINATION_SETUP_MISMATCH, 0,
     "[User] The feature combination setup of ARM_BL and EXT_BL is not the same!\n"
     "                     Please check that ARM_BL and EXT_BL come from the same build.",
     nullptr},
    {S_BL_PAIRED_VERSION_SETUP_MISMATCH, 0,
     "[User] The BL paired version setup of ARM_BL and EXT_BL is not the same!\n"
     "                     Please check that ARM_BL and EXT_BL come from the same build.",
     nullptr},
    {S_MBA_JUMP_TABLE_MISMATCH, 0,
     "[User][MBA] The OMBRA's jumptable is not match with jumptable in handset!\n"
     "                     Please download the whole load, jump table included.",
     nullptr},
    {S_MBA_VERSION_UNSUPPORTED, 0,
     "[User][MBA] The MBA version of resource binary is non-supported (invalid)!\n"
     "                     Please check the resource binary, or ask for help.",
     nullptr},
    {S_MBA_VERSION_DUPLICATE, 0,
     "[User][MBA] The MBA version between some resource binary is the same (invalid)!\n"
     "                     Each resource binary must carry a version of its own. Please check the "
     "resource binaries.",
     nullptr},
    {S_DL_TARGET_REBOOTED, 0,
     "[H/W] The phone restarted during the download!\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     1. Check the phone's power.\n"
     "                     2. Try again.",
     nullptr},
    {S_DL_FAT_RANGE_EXCEEDS_FLASH, 0,
     "[OMBRA][FAT] The OMBRA FAT range is exceed target flash size! It may causes OMBRA boot-up "
     "fail !\n"
     "                     Please select the load built for this phone's flash size.",
     nullptr},
    {S_DL_JUMP_TABLE_ADDR_MISMATCH, 0,
     "[OMBRA][MBA][Partial Download] The address of download jumptable is not the same with the "
     "jumptable on target flash !\n"
     "                     Please download the whole load, jump table included.",
     nullptr},
    {S_DL_BB_CHIP_OMBRA_MISMATCH, 0,
     "[H/W][OMBRA] Target baseband chip is inconsistent with OMBRA bin files!\n"
     "                     Please select the load built for this phone's baseband chip.",
     nullptr},
    {S_DL_BL_UPDATED, 0,
     "[DA] The boot loader was updated and the phone restarted!\n"
     "                     The rest of the load was not written yet.\n"
     "                     \n"
     "                     [ACTION]\n"
     "                     Download again to write the rest of the load.",
     nullptr},
    {S_SEC_UART_DA_ENCRYPTED, 0,
     "[User] Use encrypted Download Agent when UART Download!\n"
     "                     Please select the normal Download Agent for UART Download.",
     nullptr},
    {S_DL_BATTERYLESS_OPTION_NOT_NEEDED, 0,
     "[User] Because the hardware(PMIC:QN455) support download w/o battery. User                   "
     "   need not enable USB download w/o battery option. Please disable the USB                   "
     "    download w/o battery option in the Tool UI options>USB download without battery!",
     nullptr},
    {S_DL_TARSK_FLASH_TYPE_MISMATCH, 0,
     "[H/W][TARSK] TARSK flash type (Serial NOR or NAND flash) is not matched with target.         "
     "             Please make sure the SW you selected is matched with this hardware's flash "
     "type.                       If you are using QN487 EVB, please also check the flash device "
     "switch jumper is setup correctly or not!",
     nullptr},
    {S_SEC_VAXA_CHALLENGE_CHECK, 0, "[User] Please check the log and check the VAXA_Challenge!\n",
     nullptr},
    {S_SEC_AUTH_CUSTOM_NAME_MISMATCH, 0,
     "[User] The authentication file with a custom name is different \n"
     "                     from that in the handset! Please select the authentication file for "
     "this phone.",
     nullptr},
    {S_SEC_AUTH_FILE_INVALID, 0,
     "[User] An invalid authentication file is used! This error \n"
     "                     message will occurs with NSP (NRV Secure Platform) code. \n"
     "                     Please keep up the NSP code and ask for help.",
     nullptr},
    {S_SEC_VAXA_CHALLENGE_FAIL, S_SEC_VAXA_CHALLENGE_END_FAIL,
     "[User] VAXA challenge failed, please check your authentication file is correct\n", nullptr},
    {S_SEC_DAA_FAIL, 0, "[User] DAA failed, please check your DA file is signed correctly\n",
     nullptr},
    {S_SEC_SECURE_BOOT_FAIL, 0,
     "[User] Secure boot up failed, please check your OMBRA load is signed correctly\n", nullptr},
    {S_SEC_OMBRA_VERSION_OLDER, 0,
     "[User] The secure version of the secure-OMBRA is older than that in the handset!\n"
     "                     A secure phone refuses a load older than the one it holds.\n"
     "                     Please select a load with the same or a newer secure version.",
     nullptr},
    {S_SEC_OMBRA_CUSTOM_NAME_MISMATCH, 0,
     "[User] The custom name of the secure-OMBRA is different from that in the handset!\n"
     "                     Please select the load built for this phone's custom name.",
     nullptr},
    {S_SEC_CONFIG_LOCKED, 0, "[User] The Tool configuration is locked down!", nullptr},
    {S_SEC_CODE_DOWNLOAD_FORBIDDEN, 0, "[User] To download code area is forbidden in this phone!",
     nullptr},
    {S_SEC_CODE_READBACK_FORBIDDEN, 0, "[User] To read-back code area is forbidden in this phone!",
     nullptr},
    {S_SEC_CODE_FORMAT_FORBIDDEN, 0, "[User] To format code area is forbidden in this phone!",
     nullptr},
    {S_SEC_SEC_RO_DOWNLOAD_FORBIDDEN, 0, "[User] To download SEC_RO is forbidden in this phone!",
     nullptr},
    {S_SEC_SEC_RO_READBACK_FORBIDDEN, 0, "[User] To read-back SEC_RO is forbidden in this phone!",
     nullptr},
    {S_SEC_SEC_RO_FORMAT_FORBIDDEN, 0, "[User] To format SEC_RO is forbidden in this phone!",
     nullptr},
    {S_SEC_FAT_DOWNLOAD_FORBIDDEN, 0, "[User] To download FAT area is forbidden in this phone!",
     nullptr},
    {S_SEC_FAT_READBACK_FORBIDDEN, 0, "[User] To read-back FAT area is forbidden in this phone!",
     nullptr},
    {S_SEC_FAT_FORMAT_FORBIDDEN, 0, "[User] To format FAT area is forbidden in this phone!",
     nullptr},
    {S_SEC_RESTRICTED_AREA_FORBIDDEN, 0,
     "[User] To access restricted area (SEC_RO area and Kestrin \n"
     "                     settings area) is forbidden in this phone!",
     nullptr},
    {S_SEC_AUTH_OMBRA_CUSTOM_NAME_MISMATCH, 0,
     "[User] The custom name in the authentication file is different from that in secure-OMBRA!\n"
     "                     Please select the authentication file built for this load.",
     nullptr},
    {S_SEC_AUTH_BL_CUSTOM_NAME_MISMATCH, 0,
     "[User] The custom name in the authentication file is different from that in "
     "secure-BootLoader!\n"
     "                     Please select the authentication file built for this load.",
     nullptr},
    {S_SEC_OMBRA_SECURITY_INFO_CORRUPT, 0,
     "[OMBRA] Some information about security in secure-OMBRA file is corrupted or broken! Please "
     "ask for help.",
     nullptr},
    {S_SEC_SCERT_ILLEGAL, 0,
     "[User] The secure cerificate file is illegal to this phone. \n"
     "                     Please select the certificate file issued for this phone.",
     nullptr},
    {S_SEC_AUTH_ILLEGAL, 0,
     "[User] The authentication file is illegal to this phone. \n"
     "                     Please select the authentication file issued for this phone.",
     nullptr},
    {S_SEC_ROOTCERT_ILLEGAL, 0,
     "[User] The rootcert file is illegal to this phone. \n"
     "                     Please select the RootCert file issued for this phone.",
     nullptr},
    {S_SEC_USB_NORMAL_OMBRA_FORBIDDEN, 0,
     "[User] Cannot download normal OMBRA load in Secure USB download mode\n"
     "                     Please use normal USB download for a normal load, or select the secure "
     "load.",
     nullptr},
};

}  // namespace

std::span<const KolmErrorRow> KolmErrorRows() {
  return kKolmErrorRows;
}

const KolmErrorRow* FindKolmErrorRow(int32_t status) {
  const auto* end = std::end(kKolmErrorRows);
  const auto* row = std::find_if(std::begin(kKolmErrorRows), end, [status](const KolmErrorRow& r) {
    return r.status == status || (r.second_status != 0 && r.second_status == status);
  });
  return row == end ? nullptr : row;
}
