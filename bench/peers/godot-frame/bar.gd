# Copies its slider's value into its scale, every frame.
extends Node2D

var slider

func _process(_delta):
	var v = slider.value
	scale = Vector2(v, v)
