; Demo source for the stand-in assembler (tools/fake_quelmar.cpp).
; Lines marked ;ERROR are reported as errors by the stand-in, so that the
; output pane shows underlined error lines; double-click one to open the editor.
        include "demo.h"
        org     0x0000
start:  movlw   0x55
        movwf   PORTB            ;ERROR
        goto    start
        nop                      ;ERROR
        end
