/*
 * Keeps a numbering series per row and turns it into document numbers. numara formats the current
 * number without changing anything, numaraAl hands that number out and stores the next, and
 * uzunlukHatasi measures what numara would give.
 */
#include "M_DOC_NUMBER.h"

#include "BaseRepository.h"

const KayitTanimi &M_DOC_NUMBER::tanim()
{
    // The defaults give a ten-character number starting at 1.
    static const KayitTanimi t(QStringLiteral("M_DOC_NUMBER"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("LOGICALREF", "integer"),
            AlanTanimi("DOC_TYPE", "integer"),
            AlanTanimi("OP_TYPE", "integer").vars(qint64(-1)),
            AlanTanimi("DOC_SERI", "text"),
            AlanTanimi("DOC_NUMBER", "integer").vars(qint64(1)),
            AlanTanimi("NUMBER_OF_CHAR", "integer").vars(qint64(10)),
            AlanTanimi("IS_SYNC", "smallint").ortak().vars(qint64(0)),
            AlanTanimi("CREATED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("LAST_MODIFIED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("CREATED_USER", "integer").ortak(),
            AlanTanimi("MODIFIED_USER", "integer").ortak(),
            AlanTanimi("SPEC_FIELD1", "text").ortak(),
            AlanTanimi("SPEC_FIELD2", "text").ortak(),
            AlanTanimi("SPEC_FIELD3", "text").ortak(),
        });
    return t;
}

QString M_DOC_NUMBER::numara(qint64 docType) const
{
    // A NULL DOC_TYPE equals no number, so such a row also answers empty.
    if (tamsayi(QStringLiteral("DOC_TYPE")) != docType)
        return QString();
    const QString seri = metin(QStringLiteral("DOC_SERI"));
    const QString sayi
        = bos(QStringLiteral("DOC_NUMBER")) ? QString() : QString::number(*tamsayi(QStringLiteral("DOC_NUMBER")));
    // Zeros fill what series and digits leave open: "AB", 7 and a width of 10 need 10 - 1 - 2 = 7
    // zeros, giving "AB00000007". A negative count becomes 0, so a longer number is kept whole.
    const qint64 sifir = tamsayi(QStringLiteral("NUMBER_OF_CHAR")).value_or(0) - sayi.size() - seri.size();
    return seri + QString(sifir > 0 ? sifir : 0, QLatin1Char('0')) + sayi;
}

QString M_DOC_NUMBER::numaraAl(qint64 docType)
{
    // Formatted before the raise, since the caller gets the current number and the row keeps the
    // next. An empty result leaves the row untouched and unwritten.
    const QString n = numara(docType);
    if (n.isEmpty())
        return n;
    setDeger(QStringLiteral("DOC_NUMBER"), tamsayi(QStringLiteral("DOC_NUMBER")).value_or(0) + 1);
    BaseRepository(QStringLiteral("M_DOC_NUMBER")).insertOrUpdate(toJson());
    return n;
}

QString M_DOC_NUMBER::uzunlukHatasi() const
{
    const auto tur = tamsayi(QStringLiteral("DOC_TYPE"));
    // Passing the row's own DOC_TYPE makes numara's type test succeed; with a NULL type the length
    // is 0 and nothing is refused.
    const qsizetype uzunluk = numara(tur.value_or(0)).size();
    const auto op = tamsayi(QStringLiteral("OP_TYPE"));
    // A ten-character number is refused for 61 and 62 but passes for other values, including NULL.
    if (op == 61 || op == 62)
        return uzunluk > 8 ? QStringLiteral("Belge Numarası Uzaunluğu Çek Senet İşlemlerinde Max 8 Karakter Olmalıdır.")
                           : QString();
    return uzunluk > 15 ? QStringLiteral("Belge Numarası Uzaunluğu Max 15 Karakter Olmalıdır.") : QString();
}
