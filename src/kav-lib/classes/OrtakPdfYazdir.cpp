#include "KavDiyalog.h"
#include "KavHttp.h"
#include "Ortak.h"
#include "PdfOlustur.h"
#include "PdfYazdirmaServisi.h"
#include "Static.h"

#include <QDebug>

QCoro::Task<bool> pdfOlusturYazdir(QString html, QMap<QString, QString> ekAlanlar)
{
    KavHttp http;
    KavHttp::Form form = ekAlanlar;
    form.insert(QStringLiteral("html"), html);
    const IslemSonucu cevap = co_await http.httpPost(QStringLiteral("/Belge/PdfOlustur"), form);
    // A print that did not come out says so once; the callers only log.
    auto bildir = []() -> QCoro::Task<void> {
        co_await KavDiyalog::aktif().showAlert(
            Static::getLangData(QStringLiteral("Uyarı")), Static::getLangData(QStringLiteral("pdf_olusturulamadi")), false);
    };
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QString) {
        qWarning().noquote() << "PDF not made:" << cevap.SonucMesaji.value_or(QString());
        co_await bildir();
        co_return false;
    }
    auto cozulen = QByteArray::fromBase64Encoding(
        cevap.SonucJSON.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // No dialog for an answer that holds no document.
    if (!cozulen || cozulen.decoded.isEmpty()) {
        qWarning() << "PDF answer holds no Base64 document";
        co_await bildir();
        co_return false;
    }
    const QByteArray pdf = cozulen.decoded;
    // Named, not temporaries: the coroutine frame keeps its own copies.
    PdfYazdirmaServisi::BelgeVerici verici = [pdf] { return pdf; };
    PdfYazdirmaIsi is;
    co_await PdfYazdirmaServisi::aktif().yazdir(is, verici);
    co_return true;
}

QCoro::Task<void> Ortak::pdfYazdir(QString html, QMap<QString, QString> ekAlanlar)
{
    (void)co_await pdfOlusturYazdir(std::move(html), std::move(ekAlanlar));
}
