// Planted for the names-in-sentences check: two sentences joined with a
// record's name as it stands, and ones that go through the helper.
void PlantedView::tell(const vuka::data::Document &document)
{
    box->setText(tr("Deleted").arg(QString::fromStdString(document.document_name())));
    const QString subject = QString::fromStdString(m_message.message_subject());
    status->showMessage(tr("Sent").arg(subject));
    box->setText(tr("Deleted").arg(
        outsidetext::Name(QString::fromStdString(document.document_name()), Qt::PlainText)));
    page->showHtml(tr("Text").arg(outsidetext::Name(m_granteeName, Qt::RichText), QString::number(3)));
    box->setText(tr("ExportFailed").arg(QDir::toNativeSeparators(fileName)));
}
