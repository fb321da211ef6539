#pragma once

#include <QString>
#include <QVariant>
#include <chrono>
#include <memory>
#include <optional>

class QJSEngine;

// The value of one evaluation: a plain value, or an error whose text is the message
// (and the script stack when there is one).
class KavJsSonuc
{
public:
    static KavJsSonuc deger(QVariant v, QString metin);
    static KavJsSonuc hata(QString metin);

    bool hataMi() const { return m_hata; }
    const QVariant &degeri() const { return m_deger; }
    const QString &metin() const { return m_metin; }
    // The text form parsed as a real; nothing for errors and non-numeric values.
    std::optional<double> sayi() const;

private:
    QVariant m_deger;
    QString m_metin;
    bool m_hata = false;
};

// Evaluates campaign formulas as JavaScript. Texts share one global scope, one after
// another. Formulas come from the service, so the script sees nothing but the
// ECMAScript built-ins, and an evaluation that runs past the limit is interrupted.
class KavJs
{
public:
    explicit KavJs(std::chrono::milliseconds sinir = std::chrono::milliseconds(1000));
    ~KavJs();

    KavJsSonuc evalJS(const QString &metin);

private:
    std::unique_ptr<QJSEngine> m_motor;
    std::chrono::milliseconds m_sinir;
};
