#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QSqlDatabase;

// The SQL function TR_KATLA(x): x with the Turkish capitals İ, Ö, Ç, I, Ğ, Ü, Ş turned into
// i, ö, ç, ı, ğ, ü, ş, exactly as the seven nested replace() calls of the searches do, in
// one pass over the text. NULL stays NULL; other values are taken as their text.
namespace TrKatlama {

inline constexpr const char *fonksiyonAdi = "TR_KATLA";
// TR_ICERIR(x, aranan): 1 when TR_KATLA(x) LIKE '%' || aranan || '%' (aranan taken
// literally, ASCII letters without regard to case), else 0; NULL for a NULL x. ICERIR is
// the same without the folding of x. One pass each, where LIKE tries every position.
inline constexpr const char *icerirAdi = "TR_ICERIR";
inline constexpr const char *duzIcerirAdi = "ICERIR";
// TR_ARAMA_METNI(x): the text TR_ICERIR looks in, TR_KATLA(x) with ASCII letters made small;
// ARAMA_METNI(x) the same without the folding, as ICERIR looks in it. NULL stays NULL. The
// item search index holds these texts.
inline constexpr const char *aramaMetniAdi = "TR_ARAMA_METNI";
inline constexpr const char *duzAramaMetniAdi = "ARAMA_METNI";

// Installs the functions on the connection; false when the driver is not SQLite.
bool kaydet(const QSqlDatabase &db);

// The folding of one UTF-8 text.
QByteArray katla(QByteArrayView utf8);
// The searched text as TR_ICERIR (katlanir) or ICERIR compares it: ASCII letters made small.
QByteArray aranan(QByteArrayView utf8);

} // namespace TrKatlama
