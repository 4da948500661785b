// The reasons for the errno values that reading, writing, renaming and flushing a file can meet
// on Linux, from the file system, the disk, the network file systems and the process's limits.

#include "platform/systemerror.h"

#include <cerrno>

namespace platform {

namespace {

constexpr SystemReason Reasons[] = {
    {EPERM, "операция не позволена"},
    {ENOENT, "нет такого файла или папки"},
    {EINTR, "операция прервана"},
    {EIO, "ошибка ввода-вывода"},
    {ENXIO, "нет такого устройства или адреса"},
    {E2BIG, "слишком длинный список аргументов"},
    {EBADF, "неверный дескриптор файла"},
    {EAGAIN, "ресурс временно недоступен"},
    {ENOMEM, "недостаточно памяти"},
    {EACCES, "доступ запрещён"},
    {EFAULT, "неверный адрес"},
    {ENOTBLK, "нужно блочное устройство"},
    {EBUSY, "устройство или ресурс заняты"},
    {EEXIST, "файл уже существует"},
    {EXDEV, "ссылка между разными устройствами"},
    {ENODEV, "нет такого устройства"},
    {ENOTDIR, "часть пути не является папкой"},
    {EISDIR, "это папка, а не файл"},
    {EINVAL, "недопустимый аргумент"},
    {ENFILE, "в системе открыто слишком много файлов"},
    {EMFILE, "программа открыла слишком много файлов"},
    {ENOTTY, "неподходящая операция для устройства"},
    {ETXTBSY, "файл занят"},
    {EFBIG, "файл слишком велик"},
    {ENOSPC, "на диске нет места"},
    {ESPIPE, "недопустимое перемещение по файлу"},
    {EROFS, "файловая система доступна только для чтения"},
    {EMLINK, "слишком много ссылок"},
    {EPIPE, "канал разорван"},
    {EDEADLK, "обнаружена взаимная блокировка"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {ENOLCK, "нет свободных блокировок"},
    {ENOSYS, "функция не реализована"},
    {ENOTEMPTY, "папка не пуста"},
    {ELOOP, "слишком много уровней символических ссылок"},
    {ENODATA, "нет данных"},
    {ETIME, "время ожидания истекло"},
    {ENOLINK, "связь разорвана"},
    {EOVERFLOW, "значение слишком велико для типа данных"},
    {EILSEQ, "недопустимая последовательность байтов"},
    {EUSERS, "слишком много пользователей"},
    {EOPNOTSUPP, "операция не поддерживается"},
    {ENETDOWN, "сеть не работает"},
    {ENETUNREACH, "сеть недоступна"},
    {ECONNABORTED, "соединение прервано"},
    {ECONNRESET, "соединение сброшено"},
    {ENOBUFS, "нет места в буфере"},
    {ENOTCONN, "нет соединения"},
    {ETIMEDOUT, "время ожидания соединения истекло"},
    {ECONNREFUSED, "в соединении отказано"},
    {EHOSTDOWN, "компьютер выключен"},
    {EHOSTUNREACH, "компьютер недоступен"},
    {ESTALE, "устаревший дескриптор файла"},
    {EUCLEAN, "структура файловой системы повреждена"},
    {EREMOTEIO, "ошибка ввода-вывода на удалённом компьютере"},
    {EDQUOT, "превышена дисковая квота"},
    {ENOMEDIUM, "носитель не найден"},
    {EMEDIUMTYPE, "неверный тип носителя"},
    {ECANCELED, "операция отменена"},
    {EKEYEXPIRED, "срок действия ключа истёк"},
    {EKEYREVOKED, "ключ отозван"},
    {ENOKEY, "нет нужного ключа"},
};

} // namespace

std::span<const SystemReason> systemReasons()
{
    return Reasons;
}

QString lastSystemErrorText()
{
    return systemErrorText(errno);
}

} // namespace platform
