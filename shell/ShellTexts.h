// The Russian texts the reader sees, in Windows-1251 as the core keeps every text. Each is
// written as its bytes, with the text itself beside it.
#pragma once

namespace pubshell {

// the application's title without main.ini
inline constexpr char kDefaultTitle[] =
    "\xDD\xEB\xE5\xEA\xF2\xF0\xEE\xED\xED\xEE\xE5 \xE8\xE7\xE4\xE0\xED\xE8\xE5";  // Электронное издание
// the program's error display: "Ошибка <code> в <message>"
inline constexpr char kErrorPrefix[] = "\xCE\xF8\xE8\xE1\xEA\xE0 ";  // Ошибка
inline constexpr char kErrorIn[] = " \xE2 ";                         //  в
// 110: a listed font cannot be registered
inline constexpr char kFontsMessage[] = "\xF8\xF0\xE8\xF4\xF2\xE0\xF5";  // шрифтах
// 102: no answer file
inline constexpr char kSearchingAnswerFile[] =
    "\xEF\xEE\xE8\xF1\xEA\xE5 \xF4\xE0\xE9\xEB\xE0 \xEE\xF2\xE2\xE5\xF2\xEE\xE2";  // поиске файла ответов
// 103: the answer file cannot be read
inline constexpr char kReadingAnswerFile[] =
    "\xF7\xF2\xE5\xED\xE8\xE8 \xF4\xE0\xE9\xEB\xE0 \xEE\xF2\xE2\xE5\xF2\xEE\xE2";  // чтении файла ответов
// 104: the answer file does not decode
inline constexpr char kDecodingAnswerFile[] =
    "\xE4\xE5\xEA\xEE\xE4\xE8\xF0\xEE\xE2\xE0\xED\xE8\xE8 \xF4\xE0\xE9\xEB\xE0 "
    "\xEE\xF2\xE2\xE5\xF2\xEE\xE2";  // декодировании файла ответов
// 108
inline constexpr char kFlashInstallFailed[] =
    "\xCE\xF8\xE8\xE1\xEA\xE0 \xEF\xF0\xE8 \xF3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE5 Flash player";  // Ошибка при
                                                                                                // установке
                                                                                                // Flash
                                                                                                // player
// 109
inline constexpr char kCodecInstallFailed[] =
    "\xCE\xF8\xE8\xE1\xEA\xE0 \xEF\xF0\xE8 \xF3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE5 "
    "\xE2\xE8\xE4\xE5\xEE\xEA\xEE\xE4\xE5\xEA\xE0";  // Ошибка при установке видеокодека
// the time-out
inline constexpr char kTimeIsUp[] =
    "\xC2\xE0\xF8\xE5 \xE2\xF0\xE5\xEC\xFF \xE8\xF1\xF2\xE5\xEA\xEB\xEE!";  // Ваше время истекло!
// the verdicts, followed by the percentage and "%"
inline constexpr char kPassedPrefix[] =
    "\xD1\xE4\xE0\xED\xEE: \xE2\xFB \xED\xE0\xE1\xF0\xE0\xEB\xE8 ";  // Сдано: вы набрали
inline constexpr char kFailedPrefix[] =
    "\xCD\xE5 \xF1\xE4\xE0\xED\xEE: \xE2\xFB \xED\xE0\xE1\xF0\xE0\xEB\xE8 ";  // Не сдано: вы набрали

// a link to a document of the publication that is not there
inline constexpr char kDocumentNotFound[] =
    "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2 \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED.";  // Документ не найден.
// a document that no program of the desktop opens
inline constexpr char kNoProgramForDocument[] =
    "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEE\xF2\xEA\xF0\xFB\xF2\xFC \xE4\xEE\xEA\xF3\xEC\xE5\xED\xF2: "
    "\xED\xE0 \xEA\xEE\xEC\xEF\xFC\xFE\xF2\xE5\xF0\xE5 \xED\xE5\xF2 \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB "
    "\xE4\xEB\xFF \xF4\xE0\xE9\xEB\xEE\xE2 \xFD\xF2\xEE\xE3\xEE \xF2\xE8\xEF\xE0.";  // Не удалось открыть
                                                                                     // документ: на
                                                                                     // компьютере нет
                                                                                     // программы для файлов
                                                                                     // этого типа.

// clang-format off
// documents refused to the desktop's opener
inline constexpr char kDocumentOutside[] =  // Документ не открыт: он находится вне папки издания.
    "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2 \xED\xE5 \xEE\xF2\xEA\xF0\xFB\xF2: \xEE\xED \xED\xE0\xF5\xEE\xE4\xE8\xF2\xF1\xFF "
    "\xE2\xED\xE5 \xEF\xE0\xEF\xEA\xE8 \xE8\xE7\xE4\xE0\xED\xE8\xFF.";
inline constexpr char kDocumentIsProgram[] =  // Документ не открыт: файл помечен как программа.
    "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2 \xED\xE5 \xEE\xF2\xEA\xF0\xFB\xF2: \xF4\xE0\xE9\xEB \xEF\xEE\xEC\xE5\xF7\xE5\xED "
    "\xEA\xE0\xEA \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0.";
inline constexpr char kDocumentOfOtherContent[] =  // Документ не открыт: его содержимое не соответствует типу документа.
    "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2 \xED\xE5 \xEE\xF2\xEA\xF0\xFB\xF2: \xE5\xE3\xEE \xF1\xEE\xE4\xE5\xF0\xE6\xE8\xEC\xEE\xE5 "
    "\xED\xE5 \xF1\xEE\xEE\xF2\xE2\xE5\xF2\xF1\xF2\xE2\xF3\xE5\xF2 \xF2\xE8\xEF\xF3 \xE4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xE0.";
// clang-format on

// clang-format off
// the pages' own boxes (alert, confirm, prompt, the question before leaving a page)
inline constexpr char kOk[] = "\xCE\xCA";                        // ОК
inline constexpr char kCancel[] = "\xCE\xF2\xEC\xE5\xED\xE0";  // Отмена
inline constexpr char kLeavePage[] =  // Покинуть эту страницу? Внесённые изменения могут не сохраниться.
    "\xCF\xEE\xEA\xE8\xED\xF3\xF2\xFC \xFD\xF2\xF3 \xF1\xF2\xF0\xE0\xED\xE8\xF6\xF3? \xC2\xED\xE5\xF1\xB8\xED\xED\xFB\xE5 "
    "\xE8\xE7\xEC\xE5\xED\xE5\xED\xE8\xFF \xEC\xEE\xE3\xF3\xF2 \xED\xE5 \xF1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC\xF1\xFF.";
inline constexpr char kStopPageDialogs[] =  // Запретить этой странице открывать новые окна сообщений
    "\xC7\xE0\xEF\xF0\xE5\xF2\xE8\xF2\xFC \xFD\xF2\xEE\xE9 \xF1\xF2\xF0\xE0\xED\xE8\xF6\xE5 \xEE\xF2\xEA\xF0\xFB\xE2\xE0\xF2\xFC "
    "\xED\xEE\xE2\xFB\xE5 \xEE\xEA\xED\xE0 \xF1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE9";
// clang-format on

// clang-format off
// the shell's page for a page of the publication that is not there; %1: its address
inline constexpr char kPageNotFoundTitle[] =  // Страница не найдена
    "\xD1\xF2\xF0\xE0\xED\xE8\xF6\xE0 \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED\xE0";
inline constexpr char kPageNotFoundText[] =  // В издании нет страницы %1.
    "\xC2 \xE8\xE7\xE4\xE0\xED\xE8\xE8 \xED\xE5\xF2 \xF1\xF2\xF0\xE0\xED\xE8\xF6\xFB %1.";
// clang-format on

// going back with no page before
inline constexpr char kNoPreviousPage[] =
    "\xCD\xE5\xF2 \xEF\xF0\xE5\xE4\xFB\xE4\xF3\xF9\xE5\xE9 \xF1\xF2\xF0\xE0\xED\xE8\xF6\xFB";  // Нет
                                                                                               // предыдущей
                                                                                               // страницы

// the clock's description for screen readers
inline constexpr char kClockDescription[] =
    "\xCE\xF1\xF2\xE0\xE2\xF8\xE5\xE5\xF1\xFF \xE2\xF0\xE5\xEC\xFF \xF2\xE5\xF1\xF2\xE0";  // Оставшееся время
                                                                                           // теста
// the folder dialog of pubshell --choose, and its refusal of a folder without a publication
inline constexpr char kChooseFolderTitle[] =
    "\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xE8\xE7\xE4\xE0\xED\xE8\xE5";  // Открыть издание
inline constexpr char kNoPublicationTitle[] = "\xCD\xE5\xF2 \xE8\xE7\xE4\xE0\xED\xE8\xFF";  // Нет издания
// %1: the folder, %2: the start page
inline constexpr char kNoPublicationInFolder[] =
    "\xC2 \xEF\xE0\xEF\xEA\xE5 %1 \xED\xE5\xF2 \xE8\xE7\xE4\xE0\xED\xE8\xFF: \xED\xE5\xF2 "
    "\xF4\xE0\xE9\xEB\xE0 %2.";  // В папке %1 нет издания: нет файла %2.

}  // namespace pubshell
