#pragma once
// The document that the editor writes in ASCII encoding for the start string
// "star", the stop string "stop", the separator ";", every value, the
// intensity image as Windows Bitmap and no distance image.

namespace pisetuptest {

inline constexpr const char* ExampleDocument =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<KLPXFormatString>
    <format>
        <text type="start">star</text>
        <procval width="10" fill="0" precision="3" displayformat="fixed" decimalseparator=","/>
        <text type="delim">;</text>
        <procvalmin width="10" fill="0" precision="3" displayformat="fixed" decimalseparator=","/>
        <text type="delim">;</text>
        <procvalmax width="10" fill="0" precision="3" displayformat="fixed" decimalseparator=","/>
        <text type="delim">;</text>
        <config_id width="3" fill="0" precision="3" displayformat="fixed" decimalseparator=","/>
        <text type="delim">;</text>
        <roicnt width="3" fill="0" precision="3" displayformat="fixed" decimalseparator=","/>
        <text type="delim">;</text>
        <roilist>
            <roiprocval width="10" fill="0" precision="3" displayformat="fixed" decimalseparator=","/>
            <text type="delim">;</text>
            <roileft width="2" fill="0"/>
            <roiright width="2" fill="0"/>
            <roitop width="2" fill="0"/>
            <roibottom width="2" fill="0"/>
            <text type="delim">;</text>
        </roilist>
        <text type="stop">stop</text>
        <text>BMP_GREY</text>
        <grey_image imageformat="bmp"/>
    </format>
</KLPXFormatString>
)";

} // namespace pisetuptest
