// The reasons for the GetLastError() values that opening, reading, writing and replacing a file
// can meet on Windows, from the file system, the disk, the network shares and the process.

#include "platform/systemerror.h"

#include <windows.h>

namespace platform {

namespace {

constexpr SystemReason Reasons[] = {
    {ERROR_INVALID_FUNCTION, "недопустимая функция"},
    {ERROR_FILE_NOT_FOUND, "нет такого файла или папки"},
    {ERROR_PATH_NOT_FOUND, "путь не найден"},
    {ERROR_TOO_MANY_OPEN_FILES, "программа открыла слишком много файлов"},
    {ERROR_ACCESS_DENIED, "доступ запрещён"},
    {ERROR_INVALID_HANDLE, "неверный дескриптор файла"},
    {ERROR_NOT_ENOUGH_MEMORY, "недостаточно памяти"},
    {ERROR_INVALID_ACCESS, "недопустимый код доступа"},
    {ERROR_OUTOFMEMORY, "недостаточно памяти"},
    {ERROR_INVALID_DRIVE, "диск не найден"},
    {ERROR_NOT_SAME_DEVICE, "файл нельзя перенести на другой диск"},
    {ERROR_WRITE_PROTECT, "диск защищён от записи"},
    {ERROR_NOT_READY, "устройство не готово"},
    {ERROR_CRC, "ошибка данных (CRC)"},
    {ERROR_SEEK, "ошибка поиска на диске"},
    {ERROR_NOT_DOS_DISK, "неизвестный формат диска"},
    {ERROR_SECTOR_NOT_FOUND, "сектор не найден"},
    {ERROR_WRITE_FAULT, "ошибка записи на устройство"},
    {ERROR_READ_FAULT, "ошибка чтения с устройства"},
    {ERROR_GEN_FAILURE, "устройство не работает"},
    {ERROR_SHARING_VIOLATION, "файл занят другой программой"},
    {ERROR_LOCK_VIOLATION, "часть файла заблокирована другой программой"},
    {ERROR_HANDLE_EOF, "достигнут конец файла"},
    {ERROR_HANDLE_DISK_FULL, "на диске нет места"},
    {ERROR_NOT_SUPPORTED, "операция не поддерживается"},
    {ERROR_BAD_NETPATH, "сетевой путь не найден"},
    {ERROR_NETWORK_BUSY, "сеть занята"},
    {ERROR_DEV_NOT_EXIST, "сетевой ресурс недоступен"},
    {ERROR_UNEXP_NET_ERR, "непредвиденная ошибка сети"},
    {ERROR_NETNAME_DELETED, "сетевое имя больше недоступно"},
    {ERROR_NETWORK_ACCESS_DENIED, "доступ к сети запрещён"},
    {ERROR_BAD_NET_NAME, "сетевое имя не найдено"},
    {ERROR_FILE_EXISTS, "файл уже существует"},
    {ERROR_CANNOT_MAKE, "файл или папку нельзя создать"},
    {ERROR_INVALID_PARAMETER, "недопустимый аргумент"},
    {ERROR_BROKEN_PIPE, "канал разорван"},
    {ERROR_OPEN_FAILED, "файл не удалось открыть"},
    {ERROR_DISK_FULL, "на диске нет места"},
    {ERROR_INVALID_NAME, "недопустимое имя файла, папки или диска"},
    {ERROR_DIR_NOT_EMPTY, "папка не пуста"},
    {ERROR_BAD_PATHNAME, "недопустимый путь"},
    {ERROR_BUSY, "устройство или ресурс заняты"},
    {ERROR_ALREADY_EXISTS, "файл уже существует"},
    {ERROR_FILENAME_EXCED_RANGE, "слишком длинное имя файла"},
    {ERROR_LOCKED, "область файла заблокирована"},
    {ERROR_FILE_TOO_LARGE, "файл слишком велик"},
    {225, // ERROR_VIRUS_INFECTED, missing from some SDKs
     "в файле найден вирус"},
    {ERROR_DIRECTORY, "недопустимое имя папки"},
    {ERROR_DELETE_PENDING, "файл ожидает удаления"},
    {ERROR_FILE_INVALID, "том файла изменён извне, файл больше недействителен"},
    {ERROR_UNRECOGNIZED_VOLUME, "том не распознан"},
    {ERROR_IO_DEVICE, "ошибка ввода-вывода"},
    {ERROR_DEVICE_NOT_CONNECTED, "устройство не подключено"},
    {ERROR_USER_MAPPED_FILE, "файл открыт как отображение в память"},
    {1295, // ERROR_DISK_QUOTA_EXCEEDED, missing from some SDKs
     "превышена дисковая квота"},
    {ERROR_PRIVILEGE_NOT_HELD, "нет нужной привилегии"},
    {ERROR_FILE_CORRUPT, "файл или папка повреждены"},
    {ERROR_DISK_CORRUPT, "структура диска повреждена"},
    {ERROR_NO_SYSTEM_RESOURCES, "недостаточно системных ресурсов"},
    {ERROR_CANT_ACCESS_FILE, "к файлу нет доступа"},
    {ERROR_CANT_RESOLVE_FILENAME, "имя файла не удалось разрешить"},
    {ERROR_ENCRYPTION_FAILED, "файл не удалось зашифровать"},
    {ERROR_FILE_READ_ONLY, "файл доступен только для чтения"},
    {ERROR_FILE_OFFLINE, "файл сейчас недоступен"},
};

} // namespace

std::span<const SystemReason> systemReasons()
{
    return Reasons;
}

QString lastSystemErrorText()
{
    return systemErrorText(int(::GetLastError()));
}

} // namespace platform
