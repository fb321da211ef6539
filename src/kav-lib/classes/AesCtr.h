#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// AES-256 in counter mode with PKCS#7 padding, the cipher the service uses for the
// values it exchanges with us. The IV is the first counter block (128-bit big-endian).
class AesCtr
{
public:
    AesCtr(QByteArray anahtar, QByteArray iv);

    bool gecerli() const { return m_anahtar.size() == 32 && m_iv.size() == 16; }

    std::optional<QByteArray> sifrele(const QByteArray &acik) const;
    // Nothing when the length is not whole blocks or the padding is bad.
    std::optional<QByteArray> coz(const QByteArray &sifreli) const;

    // The text forms: UTF-8 text in, standard Base64 out, and back. An empty text is
    // taken as one blank.
    QString metinSifrele(const QString &metin) const;       // "" on failure
    QString metinCoz(const QString &sifreliMetin) const;     // the argument on failure

private:
    std::optional<QByteArray> ctr(const QByteArray &girdi) const;

    QByteArray m_anahtar;
    QByteArray m_iv;
};
