#pragma once
// velko's own constants: the texts, captions and styles of its boxes, the
// drives it searches and the files it writes. Texts are code page 1252.
#include <cstdint>
#include <string_view>

namespace korvan::installer {

// Styles of message_box.
inline constexpr std::uint32_t style_question = 36;     // Yes, No, question icon
inline constexpr std::uint32_t style_information = 68;  // Yes, No, information icon
inline constexpr std::uint32_t style_notice = 64;       // OK, information icon

inline constexpr std::string_view velko_caption = "Velko";
inline constexpr std::string_view path_caption = "Il path completo del SAS \xE8";

inline constexpr std::string_view welcome_text = "Installazione Velko per SAS 9:\r\r    continuo?";
inline constexpr std::string_view choose_text =
    "Seleziona il sas.exe\r Nella prossima maschera cambia il tipo file a (*,*) \r"
    " e attraverso i folder seleziona il file sas.exe\r Continuo?";
inline constexpr std::string_view not_sas_text = "Il file selezionato non \xE8 sas.exe!\r continuo?";
inline constexpr std::string_view farewell_text = "A fine programma rispondi Si\r e attendi la fine del SaS";

// Follows the offered path and its blank in the confirmation box: two
// carriage returns, nine blanks, the question and the zero byte that ends it.
inline constexpr std::string_view confirm_tail{"\r\r         Continuo?\0", 21};

// Searched in this order; a, b, j, k, w, x and y never are.
inline constexpr std::string_view drive_letters = "dcefghilmnopqrstuvz";
// The first character is replaced by the drive letter.
inline constexpr std::string_view sas_path_template = " :\\Programmi\\SAS\\SAS 9.1\\sas.exe";
inline constexpr std::string_view sas_file_name = "sas.exe";

inline constexpr std::int32_t chooser_unit = 777;
inline constexpr std::int32_t batch_unit = 12;
inline constexpr std::string_view batch_file_name = "c:\\korvan\\carica.bat";
// What the batch file runs sas.exe on, after the quoted path.
inline constexpr std::string_view sas_program_argument = " c:\\korvan\\importa.sas";

}  // namespace korvan::installer
