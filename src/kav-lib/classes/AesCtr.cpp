/*
 * Runs one keystream operation, ctr, for both directions: sifrele pads before it, coz checks and
 * strips the padding after it, and the text forms add UTF-8 and Base64 around those. Each ctr call
 * starts a new context at m_iv, so calls share no progress and need no order. A failure travels up
 * as nullopt, which metinSifrele turns into an empty text and metinCoz into its own argument.
 */
#include "AesCtr.h"

#include <openssl/evp.h>
#include <memory>

AesCtr::AesCtr(QByteArray anahtar, QByteArray iv) : m_anahtar(std::move(anahtar)), m_iv(std::move(iv)) {}

std::optional<QByteArray> AesCtr::ctr(const QByteArray &girdi) const
{
    // OpenSSL gets bare pointers and reads 32 and 16 bytes from them, so the sizes must be checked
    // first.
    if (!gecerli())
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    const auto *k = reinterpret_cast<const unsigned char *>(m_anahtar.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(m_iv.constData());
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr, k, iv) != 1)
        return std::nullopt;
    QByteArray cikti(girdi.size() + 16, Qt::Uninitialized);
    int n = 0;
    int son = 0;
    if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(cikti.data()), &n,
                          reinterpret_cast<const unsigned char *>(girdi.constData()), int(girdi.size())) != 1)
        return std::nullopt;
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(cikti.data()) + n, &son) != 1)
        return std::nullopt;
    cikti.resize(n + son);
    return cikti;
}

std::optional<QByteArray> AesCtr::sifrele(const QByteArray &acik) const
{
    // CTR is a stream mode; the service pads anyway, so we pad to whole blocks too.
    const int dolgu = 16 - int(acik.size() % 16);
    QByteArray girdi = acik;
    // Padding is never empty: 5 bytes gain 11 bytes of value 11, and 16 bytes gain a whole block
    // of 16s, so coz finds the count in the last byte.
    girdi.append(QByteArray(dolgu, char(dolgu)));
    return ctr(girdi);
}

std::optional<QByteArray> AesCtr::coz(const QByteArray &sifreli) const
{
    // The empty test also keeps back() below valid, as ctr returns as many bytes as it gets.
    if (sifreli.isEmpty() || sifreli.size() % 16 != 0)
        return std::nullopt;
    auto acik = ctr(sifreli);
    if (!acik)
        return std::nullopt;
    const int dolgu = static_cast<unsigned char>(acik->back());
    if (dolgu < 1 || dolgu > 16)
        return std::nullopt;
    for (int i = 0; i < dolgu; ++i)
        if (static_cast<unsigned char>(acik->at(acik->size() - 1 - i)) != dolgu)
            return std::nullopt;
    acik->chop(dolgu);
    return acik;
}

QString AesCtr::metinSifrele(const QString &metin) const
{
    const QString girdi = metin.isEmpty() ? QStringLiteral(" ") : metin;
    const auto s = sifrele(girdi.toUtf8());
    if (!s)
        return QString();
    return QString::fromLatin1(s->toBase64());
}

QString AesCtr::metinCoz(const QString &sifreliMetin) const
{
    const QString girdi = sifreliMetin.isEmpty() ? QStringLiteral(" ") : sifreliMetin;
    const auto cozum = QByteArray::fromBase64Encoding(girdi.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty argument became a blank above, fails here and comes back empty.
    if (!cozum || cozum.decoded.isEmpty() || girdi.contains(QLatin1Char(' ')))
        return sifreliMetin;
    const auto acik = coz(cozum.decoded);
    if (!acik)
        return sifreliMetin;
    return QString::fromUtf8(*acik);
}
